"""The ground of the home map by the lake, and of the autumn farmland outside the walls."""

from lib.draw import document, fill, flat, form, glow, gradient, group, rod, stroke
from lib.landscape import band, bush, cloud, flower, peak, pine, scatter, tree, tuft
from lib.masonry import THATCH, boulder, fence
from lib.palette import GOLD, ORANGE, STONE, WHITE, darken, lighten
from lib.parts import read_part, tint
from lib.shapes import ellipse, rect, twinkle

WIDTH = 1440
ROADS = "M720 600Q700 760 716 900T720 1300M150 770Q430 740 712 776Q1000 740 1290 770M170 980Q450 950 718 984Q1000 950 1270 980"
LANES = ("M-20 780Q200 720 400 768T760 770T1120 760T1460 776M-20 975Q220 1010 420 978T780 984T1140 990T1460 970"
         "M712 784Q770 870 716 984T740 1300")


def home_ground():
    trees = ((30, 660), (370, 640), (1070, 636), (1410, 670), (20, 900), (1424, 890), (60, 1170), (380, 1160),
             (1060, 1170),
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
        scatter(5, 26, (702, 640, 728, 1270), lambda x, y: fill(ellipse(x, y, 7, 3.5), "#d4b070", 0.6)), castle_hill(),
        *((pine if index % 3 else tree)(x, y, 1.25) for index, (x, y) in enumerate(trees)))


def castle_hill():
    return (form("M482 515V572Q720 640 958 572V515Z", "#b8987c", 3, "#6b4a44")
            + stroke("M530 550l6 34M610 560l-6 38M830 560l6 38M910 550l-6 34", "#8a6a5c")
            + flat(ellipse(720, 512, 238, 62), "#aadb62", 3, "#4f8a44")
            + "".join(flat(rect(682 - 3 * i, 566 + 14 * i, 76 + 6 * i, 14, 2), STONE, 2.5, "#8a6a5c") for i in range(4))
            + pine(516, 508, 0.8) + pine(926, 506, 0.85) + bush(640, 630, 0.85) + bush(802, 630, 0.85))


def wheat(x, y):
    """A fenced patch whose front left corner is (x, y)."""
    ears = (stroke(f"M{a} {b}v-16", "#b07a30", 2) + flat(ellipse(a, b - 22, 4, 9), GOLD, 1.5, "#b07a30")
            for b in (-42, -26, -10) for a in range(6 - b // 4, 124 + b // 4, 11))
    return group(flat("M0 0L14 -50H114L128 0Z", "#c98a42", 2.5, "#8a5a34"), *ears, fence(0, 6, 9), x=x, y=y)


def haystack(x, y):
    straws = stroke("M-16 -8l4 -14M2 -24l1 -12M16 -6l-3 -14", "#b07a30", 2)
    return group(form("M-32 0Q-30 -48 0 -50Q30 -48 32 0Q0 8 -32 0Z", THATCH, 2.5, "#8a5a34", detail=straws), x=x, y=y)


def farmland(top, lean, colour):
    hill = f"M-9 {top}Q240 {top - lean} 480 {top}T960 {top}T1449 {top}V640H-9Z"
    furrows = "".join(f"M{x} {top - 60}q30 90 {(x - 720) // 5} 220" for x in range(0, WIDTH, 36))
    return form(hill, colour, 3, lighten(colour, 0.35), lit=1, detail=stroke(furrows, darken(colour, 0.3), 5, 0.2))


def field_ground():
    leaves = ("#f0b03f", "#e6783a", "#9ac24a")
    trees = ((30, 650), (376, 640), (1066, 636), (1410, 660), (16, 920), (1426, 910), (50, 1180), (470, 1200),
             (960, 1190), (1390, 1170))
    castle = group(tint(read_part("Scenery/parts/castle"), "#cfd8f0", 0.35), x=630, y=258, scale=0.44)
    pond = (flat(ellipse(1170, 1130, 140, 48), gradient("#9fe6f5", "#4fb4ea"), 6, "#e6eeb0")
            + stroke("M1100 1120h50M1180 1146h60", WHITE, 3, 0.6) + boulder(1050, 1166) + bush(1280, 1106, 0.8))
    return document(
        WIDTH, 1280, band(WIDTH, 0, 480, "#5fa8e8", "#b4dcf0", "#ffeec0"), glow(420, 330, 280, "#fffbe0"),
        *(cloud(x, 170 + x % 110, 1.05, belly="#f5e0dc") for x in (90, 470, 960, 1330)),
        *(peak(x, 450, size, "#b4b0e0") for x, size in ((60, 0.9), (260, 0.65), (1130, 0.8), (1350, 1.15))),
        castle, farmland(428, -50, "#a8cc8a"), *(pine(x, 456 + x % 9, 0.45, "#6fa888", False)
                                                 for x in range(10, WIDTH, 23) if x % 400 < 210),
        farmland(486, 70, "#f0cf6b"), farmland(530, -56, "#b4cf62"),
        flat("M-9 570Q360 548 720 574T1449 566V1290H-9Z", gradient("#cfdc6b", "#a3c450", "#7aa848"), 5, "#eef0b0"),
        scatter(7, 80, (0, 610, WIDTH, 1260), tuft),
        scatter(8, 60, (0, 610, WIDTH, 1260), lambda x, y: group(fill(ellipse(0, 0, 6, 3), ORANGE, 0.8), x=x, y=y,
                                                                 turn=x)),
        rod(LANES, "#e6c48f", 46, 3, "#bf9660"), pond, wheat(656, 690), wheat(150, 1160), wheat(290, 1130),
        haystack(380, 900),
        haystack(1066, 900), haystack(600, 1110), fence(640, 590, 11), boulder(850, 1100),
        *(tree(x, y, 1.35, leaves[index % 3]) for index, (x, y) in enumerate(trees)))


def enchantment():
    """Northern lights and sparkles, to fade in over the home ground."""
    curtains = (fill(f"M0 {y}q180 -90 360 0t360 0t360 0t360 0v130q-180 90 -360 0t-360 0t-360 0t-360 0Z",
                     gradient((colour, 0), (colour, 0.55), (colour, 0))) for y, colour in ((130, "#5ff0c4"),
                                                                                           (220, "#ff8fbd")))
    sparkles = scatter(9, 110, (0, 110, WIDTH, 1240), lambda x, y: fill(twinkle(x, y, 4 + x % 6), WHITE, 0.85))
    return document(WIDTH, 1280, band(WIDTH, 0, 560, ("#3b1f8e", 0.85), ("#7a4fd0", 0.5), ("#a262e8", 0)), *curtains,
                    sparkles)


def generate(out):
    out.sprite("Skin/ground", enchantment())
    out.sprite("Town/home-ground", home_ground())
    out.sprite("Town/field-ground", field_ground())
    out.sprite("Town/wheat", document(144, 92, wheat(8, 80)))
