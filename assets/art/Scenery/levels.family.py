"""The level select: its backdrop, the plaques of its items, the chapter pages' buttons and the last two chapter pictures."""

from lib.draw import document, fill, flat, form, glint, glow, gradient, group, mirrored, rays, stroke
from lib.landscape import band, bush, cloud, flower, peak, pine, scatter, shards, tree, tuft
from lib.lettering import lettering
from lib.masonry import banner, battlements, block, boulder, flame, spire, steps, stonework, window
from lib.palette import BLUE, GOLD, GREY, INK, ORANGE, PARCHMENT, PURPLE, STONE, SUNLIGHT, WELL, WHITE, darken, highlight, lighten
from lib.shapes import arch, circle, ellipse, rect
from vista import STORM, actor, lake, sky

TRAIL = "M360 1300Q200 1180 330 1060T400 860T330 680T380 530Q400 480 360 440"


def citadel():
    """The enemy's keep, standing on (0, 0)."""
    wall, light = "#6f6094", "#ff9a5a"
    turret = stonework(block(104, 0, 50, 130), wall) + spire(104, -128, 70, 76, "#a83a5c") + window(104, -84, 16, 26,
                                                                                                    light)
    return (glow(0, -130, 240, "#ff5a7a", 0.6) + stonework(block(0, -80, 76, 110), wall)
            + spire(0, -188, 104, 96, "#a83a5c")
            + window(0, -136, 26, 38, light) + battlements(0, 0, 170, 106, 5, wall)
            + mirrored(turret, banner(54, -80, PURPLE))
            + flat(arch(0, 0, 56, 72), WELL) + glow(0, -26, 36, light)
            + stroke("M-14 -64V-30M0 -70V-30M14 -64V-30M-26 -46H26", wall, 4))


def backdrop():
    def hill(y, colour, lean):
        return flat(f"M-9 {y + lean}Q180 {y - 50} 360 {y}T729 {y - lean}V1290H-9Z",
                    gradient(colour, darken(colour, 0.3)), 4, lighten(colour, 0.3))

    def wood(x, y):
        return (tree if x % 3 == 0 else pine)(x, y, 0.3 + y / 1000)

    hills = "".join(hill(*row) for row in ((400, "#7fb8a0", 10), (540, "#86c478", -30), (760, "#8fd056", 40),
                                           (1010, "#9ad85a", -30)))
    return (band(720, 0, 440, "#3f62c9", "#9a8ce0", "#ffd0b4") + cloud(110, 200, 1, "#fff0e6")
            + cloud(620, 150, 0.9, "#fff0e6")
            + peak(110, 430, 1, "#a79ade") + peak(620, 430, 1.15, "#a79ade") + hills
            + group(citadel(), x=360, y=408, scale=0.72)
            + scatter(2, 50, (10, 600, 710, 1270), tuft) + scatter(3, 26, (10, 760, 710, 1270), flower)
            + stroke(TRAIL, "#d4b070", 50) + stroke(TRAIL, "#f3dfa6", 43) + steps(360, 428, 110, 2, "#8a7cac")
            + scatter(5, 13, (0, 470, 110, 1250), wood) + scatter(9, 13, (610, 470, 720, 1250), wood)
            + boulder(190, 900, 1.1) + boulder(540, 660, 0.8) + mirrored(bush(40, 1300, 2.6, "#2f8a5c"), about=360))


def plaque(face, rim):
    body = rect(4, 4, 292, 84, 24)
    return document(300, 98, fill(rect(4, 10, 292, 84, 24), INK, 0.3), form(body, rim, lit=0.96),
                    flat(rect(14, 14, 272, 62, 16), gradient(lighten(face, 0.3), face)), stroke("M25 32Q26 24 36 23",
                                                                                                WHITE, 4, 0.8),
                    mirrored(flat("M11 36l8 10l-8 10l-8 -10Z", highlight(rim), 2.5), about=150),
                    slices=(44, 30, 44, 34))


def page_button(face, rim):
    return document(96, 100, fill(circle(48, 53, 44), INK, 0.3), form(circle(48, 48, 44), rim),
                    form(circle(48, 48, 34), face, 3), glint(31, 29, 6))


def desert():
    def pyramid(x, y, scale):
        courses = stroke("".join(f"M-140 {-24 * i}H140" for i in range(1, 6)), "#c98a52",
                         2) + fill("M0 -150L140 0H40Z", "#8a4a4a", 0.3)
        return group(form("M-140 0L0 -150L140 0Z", "#f5c878", 2.5, "#a8643f", lit=1, detail=courses), x=x, y=y,
                     scale=scale)

    def palm(x, y, scale):
        frond = form("M0 0Q30 -34 72 6Q36 -8 0 0Z", "#52ab55", 2.2, "#2f6a44")
        crown = mirrored(*(group(frond, turn=turn) for turn in (-48, -10, 28)))
        return group(form("M-9 0Q-8 -70 10 -120H20Q6 -60 9 0Z", "#b0703f", 2.2, "#5c3526"), group(crown, x=15, y=-120),
                     x=x, y=y, scale=scale)

    return (band(600, 0, 260, "#4fa8f0", "#bfe4f0", "#ffe9a8") + rays(130, 80, 220, SUNLIGHT, 0.5)
            + fill(circle(130, 80, 34), SUNLIGHT)
            + cloud(500, 80, 0.7) + pyramid(490, 250, 0.8) + pyramid(320, 252, 1.25)
            + flat(arch(310, 246, 32, 60), "#5c3526", 2.5, "#a8643f")
            + flat("M-9 220Q120 196 280 232T609 216V370H-9Z", gradient("#ffe0a0", "#e6a862"), 3, "#fff0c4")
            + flat("M-9 310Q200 330 380 290T609 290V370H-9Z", "#f0bc74", 3, "#ffe0a0")
            + flat(ellipse(170, 292, 96, 22), "#6fd0f0", 5, "#9ad85a")
            + stroke("M130 288h34M180 298h40", WHITE, 3, 0.7) + palm(60, 300, 1.25) + palm(112, 270, 0.8)
            + bush(262, 304, 0.7)
            + stonework(block(530, 326, 36, 96)) + form(block(530, 234, 52, 14), STONE, 3)
            + stonework("M456 332V290l12 -8l8 10l14 -6V332Z"))


def siege():
    crags = mirrored(shards(30, 370, 2, "#4a3a72"), flame(150, 318, 0.8), form(block(150, 350, 26, 34), "#6f6094", 3),
                     about=300)
    return (group(sky(STORM), lake(STORM), y=-290, scale=600 / 720) + flat(ellipse(300, 380, 360, 86), "#4f4678", 4,
                                                                           "#7a6ca4")
            + group(citadel(), x=300, y=310) + steps(300, 340, 130, 3, "#8a7cac") + crags
            + actor("bat", 90, 170, 0.55, True, shadow=False) + actor("bat", 510, 140, 0.45, shadow=False))


def generate(out):
    out.sprite("LevelSelect/backdrop", document(720, 1280, backdrop()))
    out.sprite("LevelSelect/item-open", plaque(PARCHMENT, GOLD))
    out.sprite("LevelSelect/item-locked", plaque("#7d7488", GREY))
    for name, colours in {"open": (BLUE, STONE), "locked": ("#7d7488", GREY), "current": (ORANGE, GOLD)}.items():
        out.sprite(f"LevelSelect/page-{name}", page_button(*colours))
    for number in range(1, 6):
        for suffix, colour in (("", WHITE), ("-locked", "#bdb3b5")):
            out.sprite(f"LevelSelect/number{number}{suffix}", document(44, 56, lettering(str(number), 46, colour, 3),
                                                                       origin=(22, 43)))
    out.sprite("Chapter/Desert", document(600, 360, desert()))
    out.sprite("Chapter/Citadel", document(600, 360, siege()))
