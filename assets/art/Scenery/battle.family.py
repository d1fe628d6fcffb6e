"""The five battlefields. The back picture is sky, peaks, tree line and floor; the front one frames it."""

from lib.draw import clip, document, fill, flat, form, glow, gradient, group, mirrored, rays, stroke
from lib.landscape import band, bush, cloud, peak, pine, scatter, shards
from lib.palette import GOLD, WHITE, darken, lighten
from lib.parts import read_part
from lib.shapes import circle, ellipse, rect, twinkle

FLOOR = "M-9 550Q80 470 250 462Q330 430 372 370H400Q400 430 470 458Q640 470 729 540V870Q600 956 360 956Q120 956 -9 890Z"
CAVE = "M-9 -9H370V60L320 96L290 70L240 132L205 104L160 176L128 140L92 232L66 200L48 300L62 380L96 420L-9 440Z"


def land(sky, peaks, cap, ground, floor, rim, skyline, heavens=""):
    return "".join((
        band(720, 0, 380, *sky), heavens, peak(420, 350, 1.05, peaks, cap), peak(170, 350, 0.75, lighten(peaks, 0.15),
                                                                                 cap),
        glow(340, 330, 260, sky[-1], 0.6), band(720, 348, 1280, *ground), skyline,
        flat(FLOOR, gradient(*floor), 7, rim),
        scatter(3, 30, (30, 520, 690, 900), lambda x, y: fill(ellipse(x, y, 8 + x % 10, 4), darken(floor[1], 0.4),
                                                              0.2))))


def row(draw, step=58):
    """A line of props along the horizon that leaves the path open."""
    return "".join(draw(x, 368 + x * 7 % 19, 0.9 + x * 13 % 7 / 10) for x in range(10, 720, step) if not 335 < x < 430)


def cave(colour, *ornaments):
    walls = mirrored(stroke(CAVE, darken(colour, 0.55), 6), about=360) + mirrored(fill(CAVE, colour), about=360)
    depths = (group(fill(CAVE, darken(colour, dark)), x=-8, y=-14, scale=scale)
              for dark, scale in ((0.15, 0.84), (0.32, 0.6)))
    return walls + mirrored(*depths, *ornaments, about=360)


def motes(colour):
    return scatter(8, 18, (40, 120, 680, 460), lambda x, y: glow(x, y, 12, colour) + fill(circle(x, y, 2.4), WHITE))


def glacier():
    trees = row(lambda x, y, s: pine(x + 24, y - 14, s * 0.8, "#a9d3e6", False), 40)
    trees += row(lambda x, y, s: pine(x, y + 10, s, "#d9f1f7"), 74)
    back = land(("#4f8fe0", "#a9dcf7", "#f0fbff"), "#9db8e8", "#ffffff", ("#f4fbff", "#c4dcf4", "#8fb0e0"),
                ("#d3f1fa", "#9fd0ec"), "#ffffff", trees, cloud(230, 220, 0.7) + cloud(540, 200, 0.55))
    cracks = stroke("M90 640l60 -14l40 18l50 -8M470 820l50 -20l44 12l60 -18M300 540l50 12l46 -10", WHITE, 3, 0.6)
    return back + cracks, cave("#8fcdf0", shards(26, 450, 1.7, "#a9e6fa"),
                               shards(14, 1000, 1.5, "#7fc4f0")) + motes(WHITE)


def molten(shore, area):
    """A flow of lava between scorched banks, with crust and bubbles afloat in `area`."""
    def flotsam(x, y):
        if x % 3 == 0:
            return group(flat("M-15 2L-8 -5L8 -6L17 1L6 6H-7Z", "#5a3040", 2.5, "#e0502e"), x=x, y=y, scale=0.7
                         + y % 5 / 8)
        return stroke(f"M{x - 16} {y}q8 -5 16 0t16 0", "#fff0a0", 3, 0.85) + fill(circle(x + 24, y - 6, 2.5), "#fff0a0")

    heat = "".join(stroke(shore, "#ff7a2e", width, 0.12) for width in (44, 28))
    surface = stroke(shore, "#e0502e", 12, 0.8) + scatter(area[0], (area[2] - area[0]) // 28, area, flotsam)
    return heat + stroke(shore, "#3a2030", 8) + fill(shore, gradient("#f0602e", GOLD, "#ff8a2e")) + clip(shore, surface)


def lava():
    river = (molten("M-9 398Q50 386 110 398T230 394Q290 392 306 404Q270 412 250 426Q190 444 130 440Q70 470 -9 474Z",
                    (10, 406, 200, 436))
             + molten("M729 396Q660 388 600 400T490 396Q450 396 446 406Q490 414 510 430Q580 432 620 452Q680 456 729 480Z", (530, 406, 710, 432))
             + molten("M-9 912Q90 950 200 966T420 978Q600 968 729 896V1010Q660 1050 560 1044Q470 1086 350 1066Q240 1084 160 1042Q60 1040 -9 1000Z",
                      (90, 990, 630, 1036)))
    crater = glow(420, 160, 130, "#ffc83d") + cloud(450, 140, 0.9, "#6b3a48", "#522c44")
    back = land(("#47203f", "#c4433c", "#ffb04a"), "#6b3448", "#ff9f2e", ("#6b3a42", "#472838", "#2f1c30"),
                ("#b9826a", "#8a5a52"), "#f0782e", row(lambda x, y, s: shards(x, y, s, "#5f3446")) + river, crater)
    cracks = stroke("M70 700l50 -12l30 18l44 -6M500 600l40 14l36 -14l50 8M330 870l44 -14l40 12", "#ffb04a", 3, 0.6)
    seam = glow(20, 290, 90, "#ff7a2e", 0.4) + flat("M40 120L30 220L44 286L26 340L24 400L12 338L26 288L18 222Z", GOLD,
                                                    2.5, "#f0602e")
    return back + cracks, cave("#5a3040", seam, shards(14, 1000, 1.5, "#472838")) + motes("#ff9f2e")


def underworld():
    def grave(x, y, scale):
        return group(form("M-16 0V-30Q0 -54 16 -30V0Z", "#8a84b0", 2.2, "#3b2f60"), stroke("M0 -32V-12M-7 -25H7",
                                                                                           "#4f4678"),
                     x=x, y=y + 14, scale=scale * 0.85, turn=x % 17 - 8)

    moon = glow(250, 190, 140, "#c4ffe6", 0.6) + form(circle(250, 190, 46), "#e6ffe9", 0, dark="#b4e0d4")
    trees = row(lambda x, y, s: pine(x, y - 10, s * 1.1, "#3b3a6b", False), 44) + row(grave, 83)
    back = land(("#1e1440", "#4a3a8a", "#6fb0b0"), "#4a4488", "#8a84c0", ("#4f5a86", "#3a3564", "#261e48"),
                ("#9a92bc", "#726a9c"), "#5fa0a0", trees, moon)
    crystals = glow(30, 400, 100, "#5ff0c4", 0.5) + shards(30, 452, 1.5, "#4fd9b8") + shards(14, 1000, 1.5, "#a262e8")
    return back, cave("#3f3068", crystals) + motes("#5ff0c4")


def heaven():
    rainbow = "".join(stroke(circle(360, 400, 250 - 12 * i), colour, 12, 0.45)
                      for i, colour in enumerate(("#ff8fbd", "#ffe27a", "#8fe6b0", "#8fc4ff")))
    back = land(("#6fb4f5", "#cfe0ff", "#fff0cf"), "#d4ccf5", "#ffffff", ("#fdf6ff", "#dcd8f8", "#b4b8f0"),
                ("#fff3d4", "#ecd4a8"), GOLD, row(lambda x, y, s: cloud(x, y + 10, s * 0.7, belly="#e0d8f8"), 66),
                rays(360, 300, 380, opacity=0.6) + rainbow)
    inlay = stroke(ellipse(360, 710, 250, 150) + ellipse(360, 710, 210, 122), WHITE, 4, 0.5)
    edge = "#8a7cb8"
    column = (form(rect(4, 60, 58, 350), WHITE, 3, edge) + stroke("M19 110V390M33 110V390M47 110V390", "#d9d0e8")
              + form(rect(-8, 128, 82, 22, 8), GOLD, 3, "#b0702a") + form(rect(-8, 396, 82, 26, 8), GOLD, 3, "#b0702a"))
    clouds = (cloud(x, y, s, belly="#d4ccf5") for x, y, s in ((270, 50, 1.5), (130, 90, 1.6), (10, 128, 1.5),
                                                              (20, 456, 0.9)))
    stars = scatter(5, 12, (90, 150, 630, 420), lambda x, y: fill(twinkle(x, y, 8), WHITE))
    return back + inlay, mirrored(column, *clouds, bush(10, 1000, 1.8, "#f4eeff"), about=360) + stars


def generate(out):
    forest = read_part("Scenery/parts/forest-back"), read_part("Scenery/parts/forest-front")
    lands = {"Forest": forest, "Glacier": glacier(), "Lava": lava(), "UnderWorld": underworld(), "Heaven": heaven()}
    for name, (back, front) in lands.items():
        out.sprite(f"Battlefield/{name}-back", document(720, 1280, back))
        out.sprite(f"Battlefield/{name}-front", document(720, 1280, front))
        out.sprite(f"Chapter/{name}", document(600, 360, group(back, front, y=-40, scale=600 / 720)))
