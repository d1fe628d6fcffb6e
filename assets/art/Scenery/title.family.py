"""The title screen, the game's logo in three languages and the studio's mark."""

from lib.draw import document, fill, flat, form, glint, glow, gradient, group, mirrored, rays, stroke
from lib.landscape import peak, scatter
from lib.lettering import lettering
from lib.masonry import boulder, flame
from lib.palette import BLUE, GOLD, INK, ORANGE, RED, SUNLIGHT, TEAL, WHITE, darken
from lib.shapes import circle, ellipse, rect, twinkle
from vista import DAWN, HORIZON, boughs, fireflies, island, lake, meadow, sky, stars, stone, sword, undergrowth

# The name's letters with their widths, their size, and the line on the ribbon.
LOGOS = {
    "en": (tuple(zip("Tarnwick", (60, 76, 52, 72, 92, 34, 62, 70))), 122, "Knights of the Lake"),
    "cn": (tuple((letter, 126) for letter in "塔恩威克"), 120, "湖畔骑士团"),
    "cnt": (tuple((letter, 126) for letter in "塔恩威克"), 120, "湖畔騎士團"),
}
ARCH_RADIUS = 1500
DEGREES_PER_UNIT = 57.3 / ARCH_RADIUS


def backdrop():
    sunrise = rays(360, HORIZON - 30, 560, SUNLIGHT, 0.4, 16) + glow(360, HORIZON - 30, 260, SUNLIGHT, 0.95)
    clearing = "M250 1290Q330 1130 290 1052Q130 1040 128 985Q140 918 360 916Q580 918 592 985Q590 1040 436 1052Q400 1130 480 1290Z"
    pebbles = scatter(4, 14, (326, 1030, 400, 1270), lambda x, y: fill(ellipse(x, y, 9, 4), "#d4b070", 0.6))
    return (sky(DAWN, stars(24, 200), sunrise) + lake(DAWN) + island(552, 724, 0.46, DAWN) + meadow(DAWN)
            + flat(clearing, "#f3dfa6", 4, "#d4b070") + pebbles + boughs() + boulder(590, 1090, 1.3)
            + undergrowth(DAWN) + fireflies((70, 700, 650, 1120)))


def arched(letters, draw):
    """`draw(letter)` for each letter, along a shallow arch."""
    x = -sum(width for _, width in letters) / 2
    placed = []
    for letter, width in letters:
        placed.append(group(group(draw(letter), y=-ARCH_RADIUS), y=ARCH_RADIUS,
                            turn=(x + width / 2) * DEGREES_PER_UNIT))
        x += width
    return "".join(placed)


def logo(letters, size, motto):
    shield = "M0 -176Q50 -152 104 -160Q116 -10 0 60Q-116 -10 -104 -160Q-50 -152 0 -176Z"
    crown = (form("M-48 0L-60 -66L-28 -42L0 -82L28 -42L60 -66L48 0Q0 -12 -48 0Z", GOLD, 4.5)
             + flat(circle(0, -32, 10), RED)
             + "".join(flat(circle(x, y, 7), WHITE) for x, y in ((-60, -68), (0, -84), (60, -68))))
    crest = (mirrored(group(sword(), x=-128, y=-140, turn=-52, scale=0.56)) + form(shield, GOLD, 5)
             + group(form(shield, BLUE, 4), y=-10, scale=0.84) + group(crown, y=-128))
    ribbon = (mirrored(form("M-170 52L-250 62L-226 88L-244 118L-160 106Z", darken(RED, 0.25)))
              + form("M-190 44Q0 14 190 44V100Q0 72 -190 100Z", RED, 4.5, lit=0.97)
              + stroke("M-186 51Q0 22 186 51M-186 92Q0 65 186 92", GOLD, 2.5))
    gilding = gradient(SUNLIGHT, "#fff0a0", GOLD, ORANGE)
    weight = 0.05 if motto.isascii() else 0  # Any bolder, and the strokes of a Chinese character run together.
    name = (arched(letters, lambda letter: lettering(letter, size, WHITE, 15, ink=WHITE))
            + arched(letters, lambda letter: lettering(letter, size, INK, 10))
            + arched(letters, lambda letter: lettering(letter, size, gilding, 3, ink="#a8501f", weight=weight)))
    sparkles = "".join(flat(twinkle(*at), WHITE, 2) for at in ((-262, -84, 17), (268, -66, 13)))
    return document(640, 360, crest, ribbon, name, lettering(motto, 30, WHITE, 3, 69, weight=weight * 0.7), sparkles,
                    origin=(320, 224))


def studio(word):
    """A bird over two peaks, in a gold ring."""
    view = (fill(rect(-90, -90, 180, 180), gradient("#3f62c9", "#f7c4cf", "#ffe9a8")) + glow(0, 30, 80, SUNLIGHT)
            + peak(-36, 90, 0.4, "#8a7cd0") + peak(40, 92, 0.34, "#6b62b8"))
    wing = form("M0 14Q-14 -26 -70 -52Q-72 -30 -56 -22Q-58 -6 -42 -2Q-40 14 -22 14Q-16 26 0 34Z", WHITE, 3.5)
    bird = (mirrored(wing) + form("M0 -22Q16 -20 13 6L8 30L16 50H-16L-8 30L-13 6Q-16 -20 0 -22Z", TEAL, 3.5)
            + flat("M-5 -5H5L0 5Z", GOLD, 2) + mirrored(fill(circle(6, -10, 2.2), INK)))
    badge = form(circle(0, 0, 102), GOLD, 5) + form(circle(0, 0, 86), BLUE, 4,
                                                    detail=view) + group(bird, y=-6) + glint(-66, -66, 8)
    return document(440, 380, badge, lettering("Vostrel", 84, WHITE, 5, 196), lettering(word, 30, GOLD, 3, 244,
                                                                                        weight=0), origin=(220, 112))


def generate(out):
    out.sprite("Title/backdrop", document(720, 1280, backdrop()))
    out.sprite("Title/sword", document(180, 412, sword(), origin=(90, 110)))
    out.sprite("Title/stone", document(420, 220, stone(), origin=(204, 156)))
    out.sprite("Title/fire", document(220, 220, flame(0, 0, 2), origin=(110, 154)))
    out.sprite("Title/energy", document(560, 560, rays(0, 0, 280, "#c4fff4", 0.8, 14), glow(0, 0, 190, SUNLIGHT),
                                        origin=(280, 280)))
    for language, design in LOGOS.items():
        out.sprite(f"Title/logo-{language}", logo(*design))
    out.sprite("Title/studio-en", studio("G A M E S"))
    out.sprite("Title/studio-cn", studio("游 戏 工 作 室"))
