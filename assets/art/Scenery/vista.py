"""The kingdom by the lake in its several moods, the sword in the stone, and the cast of the story's pictures."""

from collections import namedtuple

from lib.draw import fill, flat, form, glint, glow, gradient, ground_shadow, group, mirrored, rays, stroke
from lib.landscape import band, bush, cloud, flower, peak, pine, scatter, tuft
from lib.masonry import boulder
from lib.palette import BLUE, GOLD, RED, SUNLIGHT, TEAL, WHITE, darken, lighten, mix
from lib.parts import read_part, tint
from lib.shapes import circle, ellipse, rect, twinkle

HORIZON = 640

Mood = namedtuple("Mood", "sky cloud peaks woods water grass haze")
DAY = Mood(("#4fa8f0", "#8fd0f8", "#e9f7f0"), "#ffffff", "#a3aee6", "#6fb8a0", ("#a9eaf5", "#4fb4ea"), "#8fd056", 0)
DAWN = Mood(("#3f62c9", "#7fa8ee", "#f7c4cf", "#ffe9a8"), "#fff0e6", "#a79ade", "#6f9fae", ("#ffe9c4", "#62b4e6"),
            "#8fd056", 0)
STORM = Mood(("#1e1440", "#5a2a6b", "#e0585a"), "#6b4488", "#563a7a", "#3b2c60", ("#c4566b", "#43306e"), "#4f6a5c", 0.4)
NIGHT = Mood(("#171238", "#2f3480", "#5f7ac0"), "#5a62a8", "#4a52a0", "#2c3a74", ("#7f9fd8", "#34448f"), "#3f7a6b",
             0.45)

FEET = {"stump": (120, 236)}
KNIGHT_FEET = (110, 206)


def actor(name, x, y, scale=1, flip=False, turn=0, shadow=True):
    feet_x, feet_y = FEET.get(name, KNIGHT_FEET)
    figure = group(read_part(f"Scenery/parts/cast/{name}"), x=-feet_x, y=-feet_y)
    return (ground_shadow(x, y - 2, 50 * scale) if shadow else "") + group(figure, x=x, y=y, scale=scale, flip=flip,
                                                                           turn=turn)


def stars(count=50, bottom=420):
    return scatter(11, count, (10, 10, 710, bottom), lambda x, y: fill(twinkle(x, y, 3 + x % 5), WHITE, 0.4
                                                                       + y % 5 / 10))


def fireflies(area, count=16, colour="#fff3a0"):
    return scatter(6, count, area, lambda x, y: glow(x, y, 11 + x % 7, colour) + fill(circle(x, y, 2.4), WHITE))


def sky(mood, *heavens):
    belly = mix(mood.cloud, mood.peaks, 0.35)
    clouds = (cloud(x, y, size, mood.cloud, belly) for x, y, size in ((90, 400, 1.1), (640, 350, 1.2), (250, 470, 0.6)))
    return band(720, 0, HORIZON + 2, *mood.sky) + "".join(clouds) + "".join(heavens)


def lake(mood):
    cap = mix(WHITE, mood.peaks, 0.1 + mood.haze)
    far = lighten(mood.peaks, 0.25 - mood.haze / 2)
    return "".join((
        peak(250, HORIZON, 0.7, far, cap), peak(470, HORIZON, 0.8, far, cap), peak(60, HORIZON, 1.15, mood.peaks, cap),
        peak(680, HORIZON, 1.25, mood.peaks, cap),
        *(pine(x, HORIZON + 6, 0.34 + x % 5 / 30, mood.woods, False) for x in range(0, 740, 17)),
        band(720, HORIZON, 950, *mood.water),
        scatter(1, 22, (-20, HORIZON + 14, 700, 830), lambda x, y: stroke(f"M{x} {y}h{24 + x % 40}", WHITE, 3,
                                                                          0.55 - mood.haze))))


def island(x, y, scale, mood):
    """The castle on its rock, which stands in the water at (x, y)."""
    rock = (form("M-232 -50L-222 0Q0 44 222 0L232 -50Z", "#b8987c", 3, "#6b4a44")
            + stroke("M-170 -14l5 22M-80 -4l-5 22M70 -4l5 22M160 -14l-5 22", "#8a6a5c")
            + flat(ellipse(0, -50, 232, 46), "#aadb62", 3, "#4f8a44"))
    castle = group(read_part("Scenery/parts/castle"), x=-205, y=-412)
    garden = pine(-204, -50, 0.9) + pine(206, -48, 1) + bush(-140, -22, 0.9) + bush(140, -22, 0.9)
    return group(fill(ellipse(0, 16, 270, 36), WHITE, 0.3 - mood.haze / 2), tint(rock + castle + garden, mood.woods,
                                                                                 mood.haze),
                 x=x, y=y, scale=scale)


def meadow(mood, top=820):
    shore = f"M-9 {top + 14}Q160 {top - 26} 380 {top}T729 {top - 10}V1290H-9Z"
    area = (10, top + 40, 710, 1260)
    plants = scatter(3, 34, area, tuft) + scatter(4, 20, area, flower)
    return (flat(shore, gradient(lighten(mood.grass, 0.25), mood.grass, darken(mood.grass, 0.3)), 5,
                 lighten(mood.grass, 0.45))
            + fill(ellipse(360, top + 170, 380, 130), gradient((SUNLIGHT, 0.3), (SUNLIGHT, 0), kind="outward"))
            + tint(plants, mood.grass, mood.haze * 1.5))


def undergrowth(mood, y=1290):
    leaves = darken(mix(mood.grass, "#1f8a5c", 0.7), 0.15 + mood.haze)
    return mirrored(bush(20, y - 70, 2.8, darken(leaves, 0.15)), bush(120, y + 10, 2.6, leaves), about=360)


def boughs(colour="#2f8a5c"):
    """Two old trees that frame a glade."""
    trunk = form("M-20 940Q22 860 14 600Q10 300 -20 120H40Q50 220 110 130L128 146Q62 230 58 330Q50 640 66 850Q74 920 122 950Q40 970 -20 940Z",
                 "#7d4a34", 3, "#472a2c", detail=stroke("M34 400q-6 120 0 200M40 700q0 110 14 190", "#5c3526"))
    crown = (bush(x, y, size, darken(colour, dark)) for x, y, size, dark in
             ((20, 250, 2.4, 0), (130, 130, 2.6, 0), (250, 50, 2.2, 0), (10, 140, 3.2, 0.2), (120, 40, 2.8, 0.3)))
    return mirrored(trunk, *crown, about=360)


def sword():
    """Point down, 400 long, the middle of its guard at (0, 0)."""
    blade = "M-27 8H27L24 250L0 296L-24 250Z"
    runes = "".join(fill(twinkle(0, y, 9), "#5ff0e0") for y in (52, 84, 116))
    edge = fill("M0 0H30V300H0Z", "#a3b0d6") + fill(rect(-7, 20, 14, 124, 7), "#5a72b4") + stroke("M-17 34V150", WHITE,
                                                                                                  4) + runes
    guard = "M0 -16Q40 -10 62 -26Q84 -30 80 -6Q66 22 24 16L0 34L-24 16Q-66 22 -80 -6Q-84 -30 -62 -26Q-40 -10 0 -16Z"
    return "".join((
        form(blade, "#eaf3fc", 4.5, lit=1, detail=edge),
        form(rect(-12, -76, 24, 66, 6), BLUE, 4, detail=stroke("M-12 -56l24 -8M-12 -42l24 -8M-12 -28l24 -8",
                                                               darken(BLUE, 0.5), 2.5)),
        form(circle(0, -84, 19), GOLD), flat(circle(0, -84, 8), RED, 2.5), form(guard, GOLD, 4.5),
        stroke("M-68 -16Q-50 -4 -30 -5", SUNLIGHT, 3.5), form("M0 -16L15 3L0 22L-15 3Z", TEAL, 3), glint(-4, -2, 4)))


def stone():
    """Stands on (0, 0); the sword enters it 140 higher."""
    rock = "M-150 -6L-140 -66L-104 -84L-84 -128L-30 -146H36L92 -124L112 -78L142 -60L154 -6Q0 26 -150 -6Z"
    facets = (fill("M-84 -128L-30 -146H36L92 -124L50 -104H-46Z", "#e6e4f0")
              + stroke("M-104 -84L-84 -56L-94 -24M112 -78L86 -58L92 -30M0 -146L-8 -128L8 -118L0 -104", "#6b6484")
              + form("M-150 -70L-104 -90L-84 -134L-50 -142Q-40 -118 -62 -112Q-58 -88 -82 -92Q-90 -62 -112 -70Q-124 -44 -150 -52Z",
                     "#7cc450", 2.5, "#3f7a44"))
    rune = glow(2, -52, 58, "#5ff0e0", 0.7) + stroke(circle(2, -52, 28), "#c4fff4", 4) + fill(twinkle(2, -52, 21),
                                                                                              WHITE)
    return (ground_shadow(8, 4, 190) + form(rock, "#b9b8d0", 4.5, detail=facets) + rune
            + boulder(-146, 14, 1.3, "#b9b8d0")
            + boulder(136, 18, 1, "#b9b8d0") + bush(172, 6, 0.8) + flower(-96, 20) + flower(84, 26))


def sword_in_stone(x, y, scale=1):
    return group(rays(0, -290, 330, SUNLIGHT, 0.55, 14), glow(0, -270, 200, SUNLIGHT), group(sword(), y=-320), stone(),
                 x=x, y=y, scale=scale)
