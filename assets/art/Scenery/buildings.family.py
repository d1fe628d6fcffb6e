"""The buildings of the home map and the field, and the nine that the castle's decorations raise. All stand on (0, 0)."""

from lib.draw import document, fill, flat, form, glint, glow, ground_shadow, group, mirrored, outline, rod, stroke
from lib.landscape import bush, cloud, flower, pine, shards
from lib.masonry import (FOOTING, LINE, PLASTER, SLATE, THATCH, banner, barrel, battlements, block, boulder, crate,
                         door,
                         emblem, fence, flame, gable, lantern, pennant, planks, roof, smoke, spire, steps, stonework,
                         tiles,
                         window)
from lib.palette import (BLUE, GOLD, GREEN, INK, LAMPLIGHT, OAK, ORANGE, PINK, PURPLE, RED, STEEL, STONE, TEAL, TIMBER,
                         WALNUT, WELL, WHITE, darken)
from lib.parts import read_part, recolour
from lib.shapes import arch, circle, ellipse, rect, star, twinkle

WATER = "#7fd8f5"
MAGIC = "#aef0fa"
CASTLE_ROOF = "#4a86e0"


def dome(x, y, radius, colour):
    return group(form(f"M{-radius} 0C{-radius} {-radius * 1.28} {radius} {-radius * 1.28} {radius} 0Z", colour, LINE),
                 glint(-radius * 0.45, -radius * 0.6, radius * 0.16), x=x, y=y)


def awning(x, y, stripes, colour):
    """Hangs from (x, y)."""
    cloths = (flat(f"M{16 * at:g} 0h16L{20 * at + 20:g} 24a10 9 0 0 1 -20 0Z", WHITE if index % 2 else colour, 2.8)
              for index, at in enumerate(i - stripes / 2 for i in range(stripes)))
    return group(*cloths, x=x, y=y)


def temple():
    return (dome(0, -116, 50, TEAL) + flat(star(0, -176, 13, 6), GOLD) + flat(rect(-62, -92, 124, 76), "#8a7c9c")
            + flat(arch(0, -20, 30, 52), MAGIC) + "".join(form(rect(x, -90, 15, 70), WHITE, 3)
                                                          for x in (-66, -38, 23, 51))
            + flat(rect(-72, -100, 144, 13), GOLD) + form("M-78 -100L0 -138L78 -100Z", WHITE, LINE)
            + flat(circle(0, -114, 7), PURPLE) + steps(0, 0, 168))


def windmill():
    sail = rod("M0 0V-74", TIMBER, 3, 2) + flat(rect(2, -74, 22, 54), WHITE) + stroke("M2 -56h22M2 -38h22", "#d4b070",
                                                                                      2)
    return (stonework("M-40 0L-26 -104H26L40 0Z", PLASTER) + door(0, 0, 26, 40) + spire(0, -100, 72, 48, ORANGE)
            + "".join(group(sail, y=-104, turn=28 + 90 * i) for i in range(4)) + flat(circle(0, -104, 8), RED))


def relic_tree():
    return (form("M-52 0Q-22 -20 -24 -90H24Q22 -20 52 0Z", TIMBER, LINE) + flat(arch(0, 0, 30, 48), "#8ff5c0")
            + bush(0, -72, 2.3, PINK) + bush(0, -110, 1.7, PINK) + mirrored(outline("M58 -64v12", 2),
                                                                            emblem("elf-stone", 58, -44, 0.36)))


def guild():
    return (form(block(-20, 0, 140, 70), PLASTER, LINE) + roof(-20, -66, 164, 56, BLUE) + window(-70, -24)
            + stonework(block(68, 0, 50, 118)) + spire(68, -116, 70, 56, BLUE) + pennant(68, -170)
            + window(68, -80, 16, 24)
            + banner(68, -64) + gable(-6, 0, 84, 92, 54, RED) + door(-6, 0, 36, 52) + emblem("guild", -6, -90, 0.86))


def store():
    wares = emblem("potion", -44, -46, 0.42) + emblem("gem", -16, -44, 0.38) + emblem("scroll", 12, -46, 0.4)
    return (form(block(0, 0, 150, 112), PLASTER, LINE, lit=0.92) + roof(0, -108, 178, 48, TEAL)
            + flat(rect(-64, -80, 96, 50), WALNUT)
            + wares + planks(block(-16, 0, 108, 32)) + door(56, 0, 26, 50) + awning(0, -98, 9, RED)
            + form(circle(0, -150, 29), GOLD, LINE) + flat(circle(0, -150, 22), PLASTER, 2)
            + emblem("purse", 0, -150, 0.58) + crate(-88, 4, 0.9) + barrel(90, 4, 0.9))


def forge():
    return (stonework("M26 0L36 -158H70L84 0Z", "#c98a6b") + form(block(53, -154, 46, 14), FOOTING, 3)
            + smoke(56, -180, "#d9d0dc")
            + stonework(block(-8, 0, 156, 82), FOOTING)
            + tiles("M-104 -72L-72 -132Q-20 -122 28 -134L44 -74Q-30 -64 -104 -72Z", SLATE)
            + form(arch(-30, 0, 78, 66), STONE, 3) + flat(arch(-30, 0, 58, 55), "#6b2a2c") + flame(-30, -3, 0.82)
            + window(52, -44, 16, 22) + form(block(54, 6, 38, 18, 4), TIMBER, 3) + emblem("anvil", 54, -32, 0.86)
            + barrel(-94, 4, 0.9))


def hut():
    thatch = "M-92 -62Q-46 -100 -22 -150Q-6 -186 30 -180Q12 -168 22 -146Q46 -96 92 -62l-20 8l-14 -6l-18 10l-20 -8l-20 8l-20 -8l-20 8l-18 -10l-14 6Z"
    straws = stroke("M-50 -72l12 -22M-20 -122l6 -18M48 -70l-10 -20M16 -126l-4 -14M-28 -68l4 -12M28 -68l-3 -12",
                    "#b07a30", 2.5)
    toadstool = flat(block(0, 0, 9, 14), PLASTER, 2.5) + dome(0, -12, 15, RED)
    return (planks("M-58 0L-66 -74H66L58 0Z", TIMBER) + form(thatch, THATCH, LINE, detail=straws)
            + emblem("skull", 0, -98, 0.62)
            + flat(arch(0, 0, 40, 48), WELL) + glow(0, -24, 24, GREEN)
            + mirrored(fill(ellipse(8, -27, 4, 5.5), LAMPLIGHT))
            + flat(circle(-42, -32, 10), "#b4f07a") + lantern(78, -56, 0.8) + group(toadstool, x=-80, y=4)
            + bush(62, 8, 0.6))


def treasury():
    spokes = "".join(group(rod("M0 -17V17", GOLD, 3, 2), turn=turn) for turn in (0, 60, 120))
    coins = (emblem("coin", x, y, 0.36) for x, y in ((-92, -6), (-72, -4), (-82, -22)))
    return (dome(0, -106, 52, GOLD) + emblem("gem", 0, -170, 0.56) + battlements(0, 0, 130, 116, 5)
            + mirrored(stonework(block(68, 0, 34, 92)), dome(68, -92, 21, GOLD), window(68, -52, 12, 22))
            + form(circle(0, -52, 38), SLATE, LINE) + form(circle(0, -52, 29), STEEL, 3)
            + group(spokes, flat(circle(0, 0, 7), RED), y=-52)
            + steps(0, 2, 96, 1) + "".join(coins) + emblem("chest", 78, -14, 0.62))


def altar():
    menhir = form("M52 -20L56 -116L76 -132L90 -110L92 -20Z", "#b9b8d0", LINE) + fill(twinkle(72, -92, 10)
                                                                                     + twinkle(72, -62, 7), MAGIC)
    return (stroke(circle(0, -112, 58), "#d9b4ff", 5, 0.8) + mirrored(menhir) + steps(0, 0, 204, 3, "#d4d0e6")
            + form("M-26 -30L-18 -54H-34V-68H34V-54H18L26 -30Z", STONE, LINE) + glow(0, -118, 74, PURPLE)
            + form("M0 -168L25 -122L0 -80L-25 -122Z", PURPLE, LINE, detail=fill("M0 -168L-25 -122L0 -80L-7 -122Z",
                                                                                "#d9b4ff"))
            + fill(twinkle(32, -152, 9) + twinkle(-34, -96, 7), WHITE))


def mountain():
    snow = fill("M-60 -116L-30 -130L-14 -116L2 -134L20 -118L60 -132V-200H-60Z", WHITE)
    maw = (flat("M-36 0Q-42 -70 0 -72Q42 -70 36 0Z", WELL) + glow(0, -24, 34, PURPLE)
           + mirrored(flat("M8 -71L16 -48L25 -63Z", WHITE, 2), flat("M14 -88L38 -102Q36 -82 14 -88Z", LAMPLIGHT, 2)))
    return (form("M10 0L66 -136L112 0Z", "#7f84b8", LINE) + form("M-112 0L-76 -112L-30 0Z", "#7f84b8", LINE)
            + form("M-94 0L-62 -70L-44 -112L-4 -196L30 -136L56 -92L92 0Z", "#9aa0cc", LINE, detail=snow) + maw
            + cloud(62, -142, 0.42) + pine(-88, 8, 0.6) + shards(76, 6, 0.7, PURPLE))


def mine():
    nuggets = "".join(boulder(x, y, 0.5, GOLD) for x, y in ((46, -32), (72, -32), (59, -38)))
    cart = nuggets + form("M32 -34H88L80 -6H40Z", SLATE, 3) + flat(circle(48, -2, 8) + circle(72, -2, 8), STEEL)
    turf = form("M-90 -150H90V-100Q60 -84 44 -104Q14 -90 -4 -110Q-40 -88 -90 -96Z", GREEN, 2.5, "#3f7a44")
    return (pine(40, -118, 0.66) + form("M-108 0L-96 -62L-66 -112L-14 -138L52 -124L90 -74L108 0Z", "#b8987c", LINE,
                                        detail=turf)
            + flat(block(-22, 0, 64, 70), WELL) + glow(-22, -28, 34, GOLD) + rod("M-56 -2V-70M12 -2V-70M-66 -72H22",
                                                                                 OAK, 9)
            + stroke("M-32 -12L-44 12M-12 -12L0 12M-38 -4h32M-44 6h44", TIMBER, 4) + emblem("pick", -22, -92, 0.62)
            + boulder(60, -70, 0.4, GOLD) + cart + shards(-86, 4, 0.55, GOLD))


def boat():
    return (form("M4 -24V-104Q44 -70 46 -28Z", WHITE, 3) + form("M-4 -26V-88Q-30 -60 -36 -28Z", RED, 3)
            + pennant(0, -86, GOLD)
            + stroke("M0 -16V-90", INK, 4) + form("M-46 -18H48Q40 6 22 6H-24Q-40 4 -46 -18Z", TIMBER, 3))


def port():
    stripes = fill(rect(-100, -104, 100, 22) + rect(-100, -60, 100, 22), RED)
    return (form(ellipse(6, -8, 108, 26), WATER, 3, "#3f8ac0") + rod("M-30 -14V6M0 -14V6", TIMBER, 6)
            + planks(rect(-60, -24, 70, 10))
            + form("M-88 -14L-76 -126H-44L-32 -14Z", WHITE, LINE, detail=stripes) + glow(-60, -140, 46, LAMPLIGHT)
            + flat(block(-60, -126, 26, 26), LAMPLIGHT) + flat(block(-60, -120, 46, 8), SLATE)
            + spire(-60, -152, 44, 28, RED) + boulder(-76, 0, 1.1) + boulder(-48, 0, 0.7) + group(boat(), x=60, y=-8))


def building_site():
    rafters = rod("M-70 -84L0 -156L70 -84ZM0 -156V-84M-34 -120L0 -84L34 -120M-62 -84V-10M62 -84V-10", OAK, 7)
    ladder = rod("M66 4L48 -92M88 4L70 -92M62 -16h22M58 -38h22M54 -60h22M50 -80h22", TIMBER, 3, 2)
    return (rafters + tiles("M-82 -78L-12 -152L-2 -128L-22 -112L-18 -78Z", RED) + pennant(0, -160, GOLD)
            + stonework("M-70 0V-66H-38V-50H-16V0Z") + stonework("M16 0V-28H42V-44H70V0Z") + ladder + crate(-88, 6)
            + emblem("wood", -46, -8, 0.6))


def wall():
    gate = flat(arch(0, 0, 50, 62), WELL) + stroke("M-14 -54V-14M0 -60V-14M14 -54V-14M-23 -42H23M-23 -26H23", STEEL, 3)
    return (battlements(0, 0, 130, 100, 5) + form(arch(0, 0, 66, 72), FOOTING, 3) + gate
            + mirrored(stonework(block(76, 0, 48, 116)), battlements(76, -108, 60, 34), banner(76, -92, BLUE, 1.1))
            + pennant(-76, -142) + pennant(76, -142))


def garden():
    roses = (flat(circle(x, y, 7), colour, 2) for x, y, colour in
             ((-62, -70, PINK), (-58, -112, RED), (-30, -146, PINK), (10, -154, WHITE), (46, -132, RED),
              (63, -92, PINK)))
    return (rod("M-62 -10V-92A62 62 0 0 1 62 -92V-10", "#52ab55", 22, 3) + "".join(roses)
            + stroke("M0 -76Q-4 -124 -26 -96M0 -76Q4 -124 26 -96M0 -76V-118M-28 -68V-34M28 -68V-34", WATER, 5)
            + form(block(0, -26, 14, 40), STONE, 3) + form("M-30 -78H30Q24 -58 0 -58Q-24 -58 -30 -78Z", STONE, 3)
            + form(block(0, 0, 108, 30, 10), STONE, LINE) + flat(ellipse(0, -29, 50, 8), WATER) + bush(-76, 4, 0.85)
            + bush(76, 4, 0.85) + "".join(flower(x, y) for x, y in ((-88, -10), (-70, -20), (70, -18), (90, -8))))


def congress_hall():
    clock = flat(circle(0, -122, 15), WHITE) + stroke("M0 -131V-122L7 -118", INK, 2.5)
    return (form(block(0, 0, 190, 72), PLASTER, LINE, lit=0.94) + roof(0, -70, 212, 34, RED)
            + mirrored(window(56, -26), window(80, -26))
            + stonework(block(0, -80, 48, 66)) + dome(0, -146, 30, BLUE) + pennant(0, -174) + clock
            + flat(block(0, -10, 72, 64), "#8a7c9c") + door(0, -18, 28, 44)
            + mirrored(form(block(30, -16, 13, 58), WHITE, 3))
            + form("M-50 -72L0 -102L50 -72Z", WHITE, LINE) + flat(star(0, -83, 8, 4), GOLD, 2) + steps(0, 2, 108))


def knight_residence():
    return (flat(block(74, -96, 18, 48), FOOTING) + smoke(76, -156) + form(block(40, 0, 110, 74), PLASTER, LINE)
            + roof(36, -72, 138, 50, BLUE) + window(40, -28) + window(72, -28) + gable(-40, 0, 96, 116, 58, BLUE)
            + stroke("M-84 -64H4", OAK, 5) + window(-58, -76) + window(-22, -76) + emblem("sword", -40, -134, 0.44)
            + door(-40, 0) + bush(92, 6, 0.6) + fence(24, 8, 3))


def knight_restaurant():
    drumstick = (rod("M4 4L16 16", WHITE, 5, 2) + flat(circle(20, 15, 4) + circle(15, 20, 4), WHITE, 2)
                 + form("M9 9Q-24 12 -21 -10Q-18 -22 -6 -21Q12 -20 9 9Z", "#d9753a", 3) + glint(-11, -11, 4))
    return (stonework(block(-56, -100, 24, 62), "#c98a6b") + smoke(-56, -174) + form(block(0, 0, 156, 92), PLASTER,
                                                                                     LINE, lit=0.92)
            + roof(0, -88, 186, 52, ORANGE) + door(-48, 0) + flat(rect(-14, -62, 78, 38), LAMPLIGHT)
            + awning(25, -80, 5, GREEN) + form(circle(6, -132, 33), WHITE, LINE) + group(drumstick, x=6, y=-132)
            + rod("M40 -14V6", TIMBER, 6) + form(block(40, -12, 70, 9, 4), OAK, 3) + dome(40, -21, 13, STEEL)
            + barrel(92, 6, 0.8))


def shrine():
    feathers = form("M20 -96Q40 -150 92 -160Q92 -136 76 -128Q78 -110 60 -108Q56 -90 20 -96Z", WHITE, 3)
    brazier = form(block(78, -10, 12, 34), STONE, 3) + flame(78, -52, 0.6) + form("M60 -56H96Q92 -40 78 -40T60 -56Z",
                                                                                  GOLD, 3)
    return (glow(0, -116, 96, LAMPLIGHT) + mirrored(feathers, brazier) + steps(0, 0, 190)
            + stonework(block(0, -20, 84, 44))
            + form(block(0, -62, 102, 14), WHITE, 3) + banner(0, -66, RED, 1.05)
            + form(star(0, -118, 38, 26, 10), GOLD, LINE) + form(circle(0, -118, 17), TEAL, 3) + glint(-6, -124, 4))


def stable():
    horse = (flat("M-14 -58l-2 -18l12 10M14 -58l2 -18l-12 10", OAK, 2.5) + form(rect(-17, -68, 34, 46, 16), OAK, 3)
             + form(ellipse(0, -27, 18, 13), "#f0d09a", 3) + mirrored(fill(circle(8, -49, 3) + circle(6, -27, 2), INK))
             + flat("M-9 -66Q0 -78 9 -66L0 -55Z", WALNUT, 2))
    barn = "M-80 -82L-54 -134L0 -160L54 -134L80 -82"
    return (planks(barn + "V0H-80Z", "#d9584a") + rod("M-88 -74L-56 -136L0 -162L56 -136L88 -74", SLATE, 10, LINE)
            + flat(block(0, 0, 84, 88), WELL) + stroke(block(0, -2, 84, 86), WHITE, 4) + planks(block(0, 0, 84, 30))
            + group(horse, y=-4) + rod("M-9 -130C-22 -100 22 -100 9 -130", GOLD, 5, 2.5)
            + form(block(78, 6, 46, 30, 8), THATCH, 3) + stroke("M68 -23V5M88 -23V5", TIMBER, 2.5) + fence(-104, 6, 4))


def utility_room():
    broom = rod("M0 0V-62", OAK, 4, 2) + form("M-5 -20H5L13 4H-13Z", THATCH, 2.5)
    return (planks("M-66 0V-118L60 -90V0Z") + tiles("M-84 -108L-74 -148L70 -116L80 -78Z", GREEN)
            + door(-26, 0, 42, 68, WALNUT)
            + window(30, -46, 22, 26) + emblem("gear", -26, -86, 0.4) + crate(80, 4, 1.1) + crate(76, -29, 0.85)
            + barrel(42, 8) + group(broom, x=-84, turn=14))


def mage_hall():
    hat = "M-56 -118Q-22 -140 -12 -178Q4 -208 40 -190Q18 -186 20 -168Q28 -138 56 -118Q0 -102 -56 -118Z"
    return (stonework(block(54, 0, 56, 56), "#d4d0e6") + dome(56, -56, 30, TEAL) + window(60, -16, 16, 24, MAGIC)
            + stonework("M-42 0L-34 -120H34L42 0Z", "#d4d0e6") + form(hat, PURPLE, LINE)
            + flat(star(44, -182, 11, 5), GOLD, 2.5)
            + fill(twinkle(0, -146, 11) + twinkle(-22, -126, 6) + twinkle(24, -126, 6), LAMPLIGHT)
            + window(0, -68, 22, 32, MAGIC)
            + door(0, 0, 32, 48, darken(PURPLE, 0.3)) + form("M-90 2L-84 -34H-68L-62 2Z", STONE, 3)
            + glow(-76, -54, 40, MAGIC) + form(circle(-76, -52, 16), "#5fd0f5", 3) + glint(-81, -58, 4))


TOWN = {"temple": temple, "windmill": windmill, "relic-tree": relic_tree, "guild": guild, "store": store,
        "forge": forge, "hut": hut,
        "treasury": treasury, "altar": altar, "mountain": mountain, "mine": mine, "port": port, "site": building_site}
DECORATIONS = {"Wall": wall, "Garden": garden, "CongressHall": congress_hall, "KnightResidence": knight_residence,
               "KnightRestaurant": knight_restaurant, "Altar": shrine, "Stable": stable, "UtilityRoom": utility_room,
               "MageHall": mage_hall}


def reborn(markup):
    """A building as many rebirths leave it: the same drawing in royal colours, to fade in over the first."""
    colours = {RED: PURPLE, BLUE: GOLD, CASTLE_ROOF: GOLD, TEAL: PINK, SLATE: PURPLE, STONE: "#f0eaff",
               PLASTER: "#f4eeff"}
    # Tile lines and eaves are darker tones of their roof's colour.
    tones = {darken(old, step / 100): darken(new, step / 100) for old, new in colours.items() for step in range(10, 50)}
    return recolour(markup, tones | colours)


def generate(out):
    out.sprite("Skin/castle", document(420, 420, reborn(read_part("Scenery/parts/castle"))))
    out.sprite("Skin/tavern", document(240, 250, reborn(read_part("Scenery/parts/tavern"))))
    for name in ("guild", "store", "forge"):
        out.sprite(f"Skin/{name}", document(240, 250, reborn(TOWN[name]()), origin=(120, 220)))
    out.sprite("Town/castle", document(420, 420, read_part("Scenery/parts/castle")))
    out.sprite("Town/tavern", document(240, 250, read_part("Scenery/parts/tavern")))
    out.sprite("Town/boat", document(70, 84, group(boat(), scale=0.62), origin=(35, 77)))
    for folder, buildings in (("Town", TOWN), ("Decoration", DECORATIONS)):
        for name, draw in buildings.items():
            out.sprite(f"{folder}/{name}", document(240, 250, ground_shadow(4, 0, 104, 0.18), draw(),
                                                    origin=(120, 220)))
