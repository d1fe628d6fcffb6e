"""The ground of the home map and of the field, and the buildings that stand on them."""

from lib.draw import document, fill, flat, form, glow, gradient, ground_shadow, group, outline, rod, stroke
from lib.landscape import band, bush, cloud, flower, peak, pine, scatter, shards, tree, tuft
from lib.palette import BLUE, GOLD, LAMPLIGHT, OAK, PINK, PURPLE, RED, STONE, TEAL, TIMBER, WALNUT, WHITE, darken
from lib.parts import read_icon, read_part
from lib.shapes import arch, circle, ellipse, rect, star

WIDTH = 1440
ROADS = "M720 600Q700 760 716 900T720 1300M150 770Q430 740 712 776Q1000 740 1290 770M170 980Q450 950 718 984Q1000 950 1270 980"


def ground(hill):
    trees = ((30, 660), (370, 640), (1070, 636), (1410, 670), (20, 900), (1424, 890), (60, 1170), (380, 1160), (1060, 1170),
             (1380, 1160))
    return document(
        WIDTH, 1280, band(WIDTH, 0, 450, "#4fa8f0", "#8fd0f8", "#e0f4f4"), glow(480, 260, 220, "#fffbe0", 0.7),
        *(cloud(x, 180 + x % 70, 0.9) for x in (140, 550, 920, 1290)),
        *(peak(x, 440, 0.85 + x % 7 / 18, "#a3aee6") for x in (90, 330, 570, 900, 1130, 1380)),
        *(pine(x, 452, 0.42 + x % 5 / 40, "#6fb8a0", False) for x in range(0, WIDTH + 20, 19)),
        band(WIDTH, 446, 580, "#9fe6f5", "#4fb4ea"),
        scatter(1, 26, (0, 460, WIDTH, 535), lambda x, y: stroke(f"M{x} {y}h40", WHITE, 3, 0.6)),
        flat("M-9 556Q360 530 720 560T1449 548V1290H-9Z", gradient("#aadb62", "#7cc450", "#56a848"), 5, "#e6eeb0"),
        scatter(2, 9, (0, 660, WIDTH, 1200), lambda x, y: fill(ellipse(x, y, 130, 30), "#d4f08a", 0.22)),
        scatter(3, 70, (0, 600, WIDTH, 1260), tuft), scatter(4, 50, (0, 600, WIDTH, 1260), flower),
        rod(ROADS, "#f3dfa6", 56, 3, "#d4b070"),
        scatter(5, 26, (702, 640, 728, 1270), lambda x, y: fill(ellipse(x, y, 7, 3.5), "#d4b070", 0.6)), hill,
        *((pine if index % 3 else tree)(x, y, 1.25) for index, (x, y) in enumerate(trees)))


def castle_hill():
    return (form("M482 515V572Q720 640 958 572V515Z", "#b8987c", 3, "#6b4a44")
            + stroke("M530 550l6 34M610 560l-6 38M830 560l6 38M910 550l-6 34", "#8a6a5c")
            + flat(ellipse(720, 512, 238, 62), "#aadb62", 3, "#4f8a44")
            + "".join(flat(rect(682 - 3 * i, 566 + 14 * i, 76 + 6 * i, 14, 2), STONE, 2.5, "#8a6a5c") for i in range(4))
            + pine(516, 508, 0.8) + pine(926, 506, 0.85) + bush(640, 630, 0.85) + bush(802, 630, 0.85))


def house(roof, emblem, wall="#fdf0d2"):
    return (form(rect(-68, -88, 136, 88, 3), wall, 3.5, lit=0.92) + stroke("M-62 -80V-16M62 -80V-16", TIMBER, 5)
            + flat(rect(-70, -14, 140, 14, 2), "#bdb3b5") + flat(arch(0, 0, 34, 52), "#8a4a2b") + fill(circle(9, -22, 2.5), GOLD)
            + "".join(flat(arch(x, -28, 20, 30), LAMPLIGHT) + stroke(f"M{x} -56v27m-9 -13h18", WALNUT, 2) for x in (-40, 40))
            + flat(rect(30, -166, 20, 40, 2), "#bdb3b5")
            + form("M-50 -146Q0 -138 50 -146Q64 -104 88 -76Q0 -64 -88 -76Q-64 -104 -50 -146Z", roof, 3.5, lit=0.9,
                   detail=stroke("".join(f"M-90 {y}" + "q9 10 18 0" * 10 for y in (-126, -108, -90)), darken(roof, 0.4), 2))
            + form(circle(0, -104, 27), WALNUT, 3) + group(read_icon(emblem), y=-104, scale=0.64))


def temple(dome):
    return (form("M-50 -116C-50 -180 50 -180 50 -116Z", dome, 3.5) + flat(star(0, -176, 13, 6), GOLD)
            + flat(rect(-62, -92, 124, 76), "#8a7c9c") + flat(arch(0, -20, 30, 52), "#aef0fa")
            + "".join(form(rect(x, -90, 15, 70), WHITE, 3) for x in (-66, -38, 23, 51))
            + flat(rect(-72, -100, 144, 13), GOLD) + form("M-78 -100L0 -138L78 -100Z", WHITE, 3.5)
            + flat(circle(0, -114, 7), PURPLE) + flat(rect(-74, -22, 148, 11, 2), WHITE) + flat(rect(-84, -11, 168, 11, 2), STONE))


def mountain(door, rock):
    return (form("M-108 0L-70 -90L-46 -78L0 -184L44 -100L62 -112L108 0Z", rock, 3.5,
                 detail=fill("M0 -190L-34 -122L-12 -134L2 -112L16 -134L40 -120Z", WHITE))
            + flat(arch(0, 0, 56, 66), "#2b2035") + glow(0, -24, 30, door) + rod("M-32 -2V-62M32 -2V-62M-40 -62H40", OAK, 8)
            + shards(72, 4, 0.7, door))


def buildings():
    sail = rod("M0 0V-74", TIMBER, 3, 2) + flat(rect(2, -74, 22, 54), WHITE) + stroke("M2 -56h22M2 -38h22", "#d4b070", 2)
    return {
        "temple": temple(TEAL), "altar": temple(PURPLE), "store": house(BLUE, "purse"), "forge": house("#6b6484", "anvil", STONE),
        "guild": house(RED, "guild"), "hut": house("#e6b84f", "skull", "#d9a66b"), "treasury": house(GOLD, "chest", STONE),
        "mountain": mountain(PURPLE, "#9aa0cc"), "mine": mountain(GOLD, "#b8987c"),
        "windmill": form("M-40 0L-26 -104H26L40 0Z", "#fdf0d2", 3.5) + flat(arch(0, 0, 26, 40), "#8a4a2b")
        + form("M-36 -100L0 -146L36 -100Z", "#ff9f2e", 3.5)
        + "".join(group(sail, y=-104, turn=28 + 90 * i) for i in range(4)) + flat(circle(0, -104, 8), RED),
        "relic-tree": form("M-52 0Q-22 -20 -24 -90H24Q22 -20 52 0Z", TIMBER, 3.5) + flat(arch(0, 0, 30, 48), "#8ff5c0")
        + bush(0, -72, 2.3, PINK) + bush(0, -110, 1.7, PINK) + outline("M-58 -64v12M58 -64v12", 2)
        + "".join(group(read_icon("elf-stone"), x=x, y=-44, scale=0.36) for x in (-58, 58)),
    }


def generate(out):
    out.sprite("Town/home-ground", ground(castle_hill()))
    out.sprite("Town/field-ground", ground(tree(670, 600, 1.3) + pine(720, 610, 1.5) + tree(775, 606, 1.2, "#f0b03f")))
    out.sprite("Town/castle", document(420, 420, read_part("Scenery/parts/castle")))
    out.sprite("Town/tavern", document(240, 250, read_part("Scenery/parts/tavern")))
    for name, markup in buildings().items():
        out.sprite(f"Town/{name}", document(240, 250, ground_shadow(6, 0, 100, 0.18), markup, origin=(120, 220)))
