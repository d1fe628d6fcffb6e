"""The opening's three pictures and the pages of the story: peace, the shadow, the scattered knights, the sword."""

from lib.draw import clip, document, fill, flat, form, glow, gradient, group, mirrored, rays, rod, stroke
from lib.landscape import cloud, pine, scatter
from lib.masonry import boulder, fence, flame, pennant
from lib.palette import GOLD, INK, LAMPLIGHT, PARCHMENT, PURPLE, SUNLIGHT, TIMBER, WHITE
from lib.parts import tint
from lib.shapes import circle, ellipse, polar, polygon, rect, star, twinkle
from vista import (DAWN, DAY, NIGHT, STORM, actor, boughs, fireflies, island, lake, meadow, sky, stars, stone, sword,
                   sword_in_stone, undergrowth)

PAGE_WIDTH, PAGE_HEIGHT, PAGE_MARGIN = 672, 800, 16
GLOOM = "#2a1a48"


def shadow_king(x, y, scale):
    """The enemy, looming: his eyes are at (x, y)."""
    cloak = "M0 40Q150 30 210 110Q290 200 330 420H-330Q-290 200 -210 110Q-150 30 0 40Z"
    horn = form("M-70 -70Q-150 -70 -150 -170Q-200 -120 -180 -60Q-160 -6 -88 0Z", "#d9c8e6", 4)
    pauldron = form("M-90 70L-170 50L-196 6L-206 74L-256 66L-236 150Q-150 160 -90 110Z", "#4f3a80", 4)
    eye = glow(-42, 2, 56, "#ff5a4a") + flat("M-74 -18L-14 6Q-26 28 -50 20Q-72 10 -74 -18Z",
                                             LAMPLIGHT) + fill(ellipse(-42, 8, 4, 10), INK)
    crown = form("M-76 -58L-88 -134L-42 -102L0 -156L42 -102L88 -134L76 -58Q0 -78 -76 -58Z",
                 GOLD) + flat(circle(0, -98, 12), PURPLE)
    return group(glow(0, 0, 340, "#ff5a7a", 0.55), form(cloak, GLOOM), mirrored(pauldron, horn),
                 form(rect(-104, -92, 208, 190, 84), "#43306e"), mirrored(eye), crown,
                 flat("M-52 44L-32 54L-18 46L0 58L18 46L32 54L52 44L36 72L18 66L0 80L-18 66L-36 72Z", "#ff7a4a"), x=x,
                 y=y, scale=scale)


def lightning(x, y, flip=False):
    return group(glow(0, 90, 130, "#e0b4ff", 0.5), fill("M10 0L-26 90H0L-24 200L40 66H12L40 0Z", "#fff3c4"), x=x, y=y,
                 flip=flip)


def embers():
    return fireflies((20, 300, 700, 1000), 22, "#ff7a4a")


def peace():
    bunting = "".join(group(pennant(0, 0, colour), x=x, y=y, scale=2) for x, y, colour in ((50, 850, "#ea4f45"),
                                                                                           (630, 840, "#3f9fee")))
    return (sky(DAY, glow(170, 340, 240, SUNLIGHT)) + lake(DAY) + island(360, 740, 0.98, DAY) + meadow(DAY) + bunting
            + fence(70, 872, 7) + fence(550, 864, 7) + actor("priest", 170, 1030, 1.15)
            + actor("archer", 560, 1030, 1.15, True) + actor("paladin", 360, 1060, 1.25))


def invasion():
    fires = "".join(flame(*at) for at in ((250, 764, 1.1), (462, 760, 1.4), (350, 690, 0.8)))
    return (sky(STORM, lightning(70, 290), lightning(650, 310, True)) + shadow_king(360, 420, 0.86) + lake(STORM)
            + island(360, 790, 0.62, STORM) + fires + meadow(STORM, 850) + actor("bat", 110, 740, 0.9, True,
                                                                                 shadow=False)
            + actor("stump", 590, 1040, 1.1) + actor("mushroom", 140, 1040, 1.15, True)
            + actor("slime", 350, 1064, 1.2) + embers())


def camp():
    moon = glow(540, 380, 170, "#d4e6ff", 0.6) + form(circle(540, 380, 50), "#fdf8dc", 0, dark="#d9dcc8")
    tent = (form("M-120 0L0 -170L120 0Z", "#b07a6b", 3.5) + flat("M-44 0L0 -120L44 0Z", GLOOM) + pennant(0, -168))
    woods = "".join(pine(x, y, size, "#2f6a6b") for x, y, size in ((30, 860, 2.6), (120, 836, 1.7), (690, 870, 2.8)))
    return (sky(NIGHT, stars(70, 520), moon) + lake(NIGHT) + island(250, 700, 0.36, STORM) + meadow(NIGHT, 790) + woods
            + group(tent, x=530, y=880) + fill(ellipse(360, 1000, 320, 110), gradient((LAMPLIGHT, 0.6), (LAMPLIGHT, 0),
                                                                                      kind="outward"))
            + actor("thief", 250, 930, 1) + actor("tramp", 130, 1040, 1.2) + actor("mage", 580, 1044, 1.2, True)
            + rod("M318 1030L402 1006M318 1006L402 1030", TIMBER, 14) + flame(360, 1016, 2.2)
            + "".join(boulder(x, 1050 - abs(x - 360) // 5, 0.7) for x in range(300, 421, 30))
            + fireflies((280, 760, 440, 900), 6))


def glade(mood=DAWN):
    return sky(mood) + lake(mood) + meadow(mood) + group(boughs(), y=60)


def discovery():
    return glade() + sword_in_stone(440, 980, 1.15) + actor("soldier", 170, 1050, 1.5) + fireflies((80, 420, 660, 960))


def drawn_sword():
    sparks = scatter(2, 16, (90, 320, 640, 800), lambda x, y: fill(twinkle(x, y, 8 + x % 12), WHITE))
    return (glade(DAY) + rays(360, 500, 620, LAMPLIGHT, 0.8, 16) + glow(360, 500, 280, SUNLIGHT, 1)
            + group(stone(), x=360, y=1020)
            + group(sword(), x=360, y=660, turn=180, scale=1.1) + sparks + actor("soldier", 140, 1060, 1.25)
            + actor("mage", 590, 1060, 1.25, True))


def realm():
    birds = stroke("M150 250q12 -14 22 0q10 -14 22 0M220 200q9 -10 16 0q7 -10 16 0M520 170q10 -12 19 0q9 -12 19 0",
                   "#3b4a8f", 3.5)
    return (sky(DAWN, stars(20, 160), rays(360, 560, 600, SUNLIGHT, 0.45, 16), birds) + lake(DAWN)
            + island(360, 800, 1.25, DAWN)
            + meadow(DAWN, 930) + pine(50, 1080, 2.6) + pine(670, 1100, 2.9) + undergrowth(DAWN))


def horde():
    bats = "".join(actor("bat", x, y, size, x < 360, shadow=False) for x, y, size in ((110, 720, 1), (620, 690, 0.9)))
    rear = "".join(actor(name, x, 900, 0.85, x < 360) for name, x in (("slime", 70), ("mushroom", 220),
                                                                      ("mushroom", 510), ("slime", 660)))
    return (sky(STORM, cloud(130, 120, 2, "#43286b", GLOOM), cloud(620, 90, 2.2, "#43286b", GLOOM), lightning(60, 130),
                lightning(660, 110, True))
            + shadow_king(360, 340, 1.3) + lake(STORM) + meadow(STORM) + tint(rear, GLOOM, 0.35) + bats
            + actor("stump", 360, 1060, 1.45)
            + actor("mushroom", 120, 1130, 1.3, True) + actor("slime", 600, 1130, 1.35) + undergrowth(STORM, 1330)
            + embers())


def charge():
    streaks = "".join(polygon(polar(360, 700, 330, turn), polar(360, 700, 900, turn - 1), polar(360, 700, 900, turn
                                                                                                + 1))
                      for turn in range(0, 360, 17))
    company = (("priest", 215, 870, 1.1), ("archer", 490, 870, 1.1), ("mage", 100, 1060, 1.3), ("paladin", 600, 1050,
                                                                                                1.3))
    return (sky(DAY, rays(360, 520, 700, SUNLIGHT, 0.7, 16)) + lake(DAY) + island(360, 690, 0.8, DAY) + meadow(DAY, 770)
            + fill(streaks, WHITE, 0.35) + "".join(actor(*knight) for knight in company)
            + actor("soldier", 340, 1200, 1.9, turn=4) + undergrowth(DAY, 1330))


def page(picture):
    """The middle of a full-screen picture on a gilt-edged sheet."""
    view = rect(PAGE_MARGIN, PAGE_MARGIN, PAGE_WIDTH - 2 * PAGE_MARGIN, PAGE_HEIGHT - 2 * PAGE_MARGIN, 14)
    corners = (flat(star(x, y, 20, 9, 4), GOLD) for x in (22, PAGE_WIDTH - 22) for y in (22, PAGE_HEIGHT - 22))
    return document(PAGE_WIDTH, PAGE_HEIGHT, flat(rect(3, 3, PAGE_WIDTH - 6, PAGE_HEIGHT - 6, 24), PARCHMENT, 5),
                    clip(view, group(picture, x=12, y=-216, scale=0.9)), stroke(view, INK, 4), *corners)


def generate(out):
    for number, draw in enumerate((realm, horde, charge), 1):
        out.sprite(f"Opening/{number}", document(720, 1280, draw()))
    for number, draw in enumerate((peace, invasion, camp, discovery, drawn_sword), 1):
        out.sprite(f"Story/page{number}", page(draw()))
    out.sprite("Story/glade", document(720, 1280, sky(NIGHT, stars(70, 520)), lake(NIGHT), meadow(NIGHT),
                                       boughs("#27606b"),
                                       undergrowth(NIGHT), fireflies((70, 500, 650, 1120))))
    out.sprite("Story/dirt", document(60, 44, boulder(0, 0, 1.1, "#b9b8d0"), origin=(30, 36)))
