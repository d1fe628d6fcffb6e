"""Relic pictures, "RelicImage/<name>": one drawing per kind of object (horn, egg, key...), coloured for each relic,
with rays behind the rarest."""

from itemkit import aura, burst, gem, icon, sparkle
from lib.draw import fill, flat, form, glint, group, mirrored, outline, rod, stroke
from lib.palette import BLUE, GOLD, GREEN, ORANGE, PINK, PURPLE, RED, STEEL, TEAL, WHITE, darken, lighten
from lib.shapes import circle, ellipse, rect, star, twinkle

INK = "#33202a"
WOOD = "#c47c40"


def acorn(c, a):
    return (form("M-18 -4Q-18 24 0 28Q18 24 18 -4Z", c) + form("M-22 -2Q-22 -22 0 -22Q22 -22 22 -2Z", a)
            + stroke("M-14 -12H14M-10 -18H10", darken(a, 0.25), 2.5) + rod("M0 -22Q2 -30 8 -30", "#7a4a32", 3, 2.5))


def horn(c, a):
    """A curled horn: a tapering tube that opens into a bell at the upper right."""
    tube = "M-28 22Q-30 4 -16 -2Q-2 -8 10 -18L22 -30L30 -8L16 -6Q2 8 -12 16Q-20 22 -28 22Z"
    return (form(tube, c) + group(form(ellipse(0, 0, 6, 12), a, 3), x=26, y=-19, turn=-42)
            + stroke("M-12 4Q-8 10 -4 12M2 -6Q6 0 10 2", a, 4) + rod("M-26 20Q-20 30 6 22", a, 3, 2))


def horseshoe(c, a):
    shoe = "M-22 24L-26 -4Q-26 -28 0 -28Q26 -28 26 -4L22 24H10L14 -4Q14 -16 0 -16Q-14 -16 -14 -4L-10 24Z"
    return form(shoe, c) + "".join(fill(circle(x, y, 2.5), a) for x, y in ((-20, 12), (-20, -6), (20, 12), (20, -6), (0, -22)))


def candle(c, a):
    return (form(ellipse(0, 24, 24, 7), a, 3) + form(rect(-11, -6, 22, 30, 4), c)
            + fill("M-11 -2Q-6 4 -4 -2Q0 8 4 -2Z", lighten(c, 0.4)) + rod("M0 -6V-12", INK, 1.5, 1)
            + form("M0 -34Q10 -20 0 -12Q-10 -20 0 -34Z", "#ffe45c", 3) + fill(ellipse(0, -18, 3, 5), WHITE))


def cup(c, a, tall=False):
    bowl = "M-22 -24H22Q22 4 0 6Q-22 4 -22 -24Z" if not tall else "M-18 -28H18Q20 0 0 2Q-20 0 -18 -28Z"
    return (form(rect(-16, 20, 32, 8, 3), a, 3) + form(rect(-5, 4, 10, 18, 2), a, 3) + form(bowl, c)
            + fill(ellipse(0, -24, 20, 4), lighten(c, 0.4)) + gem(0, -10, 5, a if tall else PINK))


def heart(c, a):
    path = "M0 28C-44 0 -24 -36 0 -14C24 -36 44 0 0 28Z"
    return aura(c, 0.6) + form(path, c) + fill(twinkle(-12, -10, 7), WHITE) + stroke("M8 -4Q14 2 10 10", a, 3)


def gauntlet(c, a):
    return (form("M-18 4V-20Q-18 -26 -12 -26H14Q20 -26 20 -20V4Z", c) + stroke("M-8 -26V-8M2 -26V-8M12 -26V-8", darken(c, 0.3), 2.5)
            + form(rect(-22, 2, 44, 24, 6), a) + form(circle(0, 14, 5), RED, 2.5))


def key(c, a):
    return (rod("M-2 -2L24 24M20 20L12 28M8 8L2 14", c, 7) + form(circle(-12, -12, 16), c)
            + fill(circle(-13, -13, 5), INK) + gem(-12, -26, 4, a))


def book(c, a):
    return (flat(rect(-22, 10, 45, 18, 7), WHITE, 4) + form(rect(-23, -28, 46, 46, 6), c) + outline("M-14 -27V17", 3)
            + flat(twinkle(5, -5, 12), a, 2))


def hourglass(c, a):
    glass = "M-14 -22Q-14 -6 0 0Q-14 6 -14 22H14Q14 6 0 0Q14 -6 14 -22Z"
    return (fill(glass, "#e3f6ff") + fill("M-10 14Q0 6 10 14V20H-10Z", c) + fill("M-6 -14H6L0 -4Z", c) + outline(glass, 3.5)
            + form(rect(-20, -30, 40, 8, 3), a, 3) + form(rect(-20, 22, 40, 8, 3), a, 3))


def bell(c, a):
    return (form("M-22 14Q-22 -22 0 -24Q22 -22 22 14L28 22H-28Z", c) + form(circle(0, 26, 5), a, 2.5)
            + form(rect(-5, -32, 10, 9, 3), a, 3) + stroke("M-18 10H18", lighten(c, 0.4), 3))


def banner(c, a):
    return (rod("M-22 -30V30", WOOD, 4) + form("M-20 -26H24L16 -6L24 14H-20Z", c)
            + flat(star(0, -6, 9, 4), a, 2) + form(circle(-22, -30, 4), GOLD, 2.5))


def purse(c, a):
    return (rod("M-8 -16Q0 -30 8 -16", a, 3) + form("M-12 -16Q-28 4 -24 16Q-20 28 0 28Q20 28 24 16Q28 4 12 -16Z", c)
            + rod("M-12 -14H12", a, 4, 2.5) + form(circle(0, 10, 7), GOLD, 2.5))


def lantern(c, a):
    return (rod("M-8 -24Q0 -36 8 -24", INK, 2, 1) + form(rect(-14, -24, 28, 8, 3), a, 3) + fill(rect(-12, -16, 24, 30, 4), c)
            + fill(circle(0, -1, 8), WHITE, 0.9) + outline(rect(-12, -16, 24, 30, 4), 3.5) + stroke("M-4 -16V14M4 -16V14", a, 2.5)
            + form(rect(-16, 14, 32, 8, 3), a, 3))


def quill(c, a):
    return (stroke("M-24 28L14 -14", INK, 5) + form("M-18 22Q-20 -10 16 -28Q28 -32 28 -24Q24 -4 -2 14Z", c)
            + stroke("M-20 26Q4 0 22 -22", darken(c, 0.3), 2.5) + form("M-24 28L-20 20L-16 24Z", a, 2))


def egg(c, a):
    shell = "M0 -30Q22 -28 24 4Q24 28 0 28Q-24 28 -24 4Q-22 -28 0 -30Z"
    return form(shell, c, detail=fill(circle(10, 6, 5), a) + fill(circle(-8, 14, 4), a) + fill(circle(-4, -12, 3), a)) + glint(-10, -14)


def helm(c, a):
    return (form("M-24 16Q-26 -26 0 -28Q26 -26 24 16Z", c) + fill("M-14 -4H14V4H-14Z", INK)
            + form(rect(-26, 12, 52, 10, 4), a, 3) + form("M0 -28Q4 -34 10 -34", a, 3))


def circlet(c, a):
    return (stroke(ellipse(0, 8, 26, 12), INK, 12) + stroke(ellipse(0, 8, 26, 12), c, 6)
            + form("M-8 -4L0 -20L8 -4Z", c, 3) + gem(0, -8, 5, a))


def crown(c, a):
    return (form("M-26 20L-30 -16L-14 -2L0 -24L14 -2L30 -16L26 20Z", c) + form(rect(-26, 14, 52, 10, 3), darken(c, 0.1), 3)
            + gem(0, 4, 6, a) + gem(-16, 8, 3.5, RED) + gem(16, 8, 3.5, BLUE))


def eye(c, a):
    return (form("M-30 0Q0 -30 30 0Q0 30 -30 0Z", WHITE) + form(circle(0, 0, 13), c, 3) + fill(circle(0, 0, 6), INK)
            + fill(circle(-4, -4, 3), WHITE) + mirrored(stroke("M20 -14L26 -20", a, 3.5)) + stroke("M0 -18V-26", a, 3.5))


def lyre(c, a):
    return (rod("M-18 20Q-30 -6 -16 -26M18 20Q30 -6 16 -26", c, 6, 3) + rod("M-22 -22H22", c, 5, 3)
            + stroke("M-8 -22V20M0 -22V20M8 -22V20", WHITE, 2) + form(rect(-20, 18, 40, 10, 4), a, 3))


def harp(c, a):
    return (rod("M-20 28V-24Q4 -30 22 -6L-20 28", c, 6, 3) + stroke("M-12 -20V22M-4 -20V15M4 -16V8M12 -10V2", WHITE, 2)
            + form(ellipse(-20, -26, 6, 5), a, 2.5) + group(form(circle(0, 0, 8), WHITE, 3), x=16, y=18))


def seed(c, a):
    return (rod("M0 28V8", "#4f9f44", 4) + mirrored(form("M2 12Q18 -2 26 8Q16 22 2 12Z", GREEN, 3))
            + form("M0 -28Q18 -14 14 2Q8 14 0 14Q-8 14 -14 2Q-18 -14 0 -28Z", c) + glint(-6, -10))


def fist(c, a):
    return (form(rect(-24, -22, 48, 40, 13), c) + outline("M-11 -21V-6M1 -21V-6M13 -21V-6M-23 -2H2Q8 8 -6 9", 3)
            + form(rect(-17, 17, 34, 12, 4), a))


DRAWINGS = {
    "acorn_of_plenty": (acorn, "#c47c40", "#8a5a32"), "hunters_horn": (horn, "#f3ead8", "#9a5d33"),
    "lucky_horseshoe": (horseshoe, "#c9d6e6", GREEN), "hedge_witch_candle": (candle, "#b5e03a", "#9a5d33"),
    "travellers_cup": (cup, "#c47c40", "#9a5d33"), "hearth_heart": (heart, ORANGE, "#fff0a0"),
    "squires_gauntlet": (gauntlet, "#c9d6e6", "#9a5d33"), "toll_key": (key, "#e39a5b", "#9a5d33"),
    "primer_of_sparks": (book, ORANGE, "#ffe45c"), "sandmans_glass": (hourglass, "#f0c878", "#c47c40"),
    "shepherds_bell": (bell, "#e39a5b", WOOD), "militia_banner": (banner, GREEN, WHITE),
    "misers_purse": (purse, "#9a6d4a", "#5c3526"), "marsh_lantern": (lantern, "#8fd14a", "#6f6a7e"),
    "scribes_quill": (quill, WHITE, "#33202a"), "griffin_egg": (egg, "#f0c878", "#b07a4a"),
    "watchmans_helm": (helm, "#9aa1b6", "#6f6a7e"), "reeves_circlet": (circlet, "#c9d6e6", BLUE),
    "seers_eye": (eye, TEAL, "#6f6a7e"), "minstrels_lyre": (lyre, "#c47c40", "#9a5d33"),
    "seed_of_the_elder_oak": (seed, "#9a6d4a", GREEN), "horn_of_winter": (horn, "#bfeaff", "#3f9fee"),
    "unicorn_shoe": (horseshoe, "#fffaf0", PINK), "ghostlight_candle": (candle, "#d7c8ff", "#8c72d6"),
    "moon_chalice": (cup, "#c9d6e6", "#8c72d6", ), "glacier_heart": (heart, "#8fe3ff", WHITE),
    "magma_fist": (fist, "#ff7a45", "#4a3040"), "vault_key": (key, "#9aa1b6", RED),
    "book_of_storms": (book, BLUE, "#ffe45c"), "twilight_hourglass": (hourglass, PURPLE, "#4a3a6a"),
    "bell_of_mercy": (bell, GOLD, "#fffaf0"), "dragon_standard": (banner, RED, GOLD),
    "bottomless_purse": (purse, PURPLE, GOLD), "reapers_lantern": (lantern, "#a262e8", "#33204f"),
    "phoenix_quill": (quill, ORANGE, RED), "dragon_egg": (egg, "#e0454f", "#ffc83d"),
    "hollow_helm": (helm, "#4a4060", PURPLE), "crown_of_tides": (crown, "#5cc8ff", TEAL),
    "gazers_eye": (eye, PURPLE, "#4a3a6a"), "harp_of_clouds": (harp, "#fffaf0", "#7fd0ff"),
    "heart_of_tarnwick": (heart, "#f2466b", GOLD), "horn_of_daybreak": (horn, GOLD, "#f2466b"),
    "key_to_the_sky": (key, "#7fd0ff", GOLD), "codex_of_stars": (book, "#3b1f5e", GOLD),
    "grail_of_dawn": (cup, GOLD, "#f2466b"), "world_egg": (egg, "#74d9a8", BLUE),
    "fist_of_the_colossus": (fist, "#b8a9ae", GOLD), "first_kings_crown": (crown, GOLD, RED),
    "eye_of_eternity": (eye, GOLD, "#f2466b"), "glass_of_ages": (hourglass, "#ffe45c", GOLD),
}
TALL_CUPS = {"moon_chalice", "grail_of_dawn"}
RARITY_OF_LAST = {"heart_of_tarnwick", "horn_of_daybreak", "key_to_the_sky", "codex_of_stars", "grail_of_dawn",
                  "world_egg", "fist_of_the_colossus", "first_kings_crown", "eye_of_eternity", "glass_of_ages"}


def generate(out):
    for name, (draw, colour, accent) in DRAWINGS.items():
        picture = draw(colour, accent, True) if name in TALL_CUPS else draw(colour, accent)
        behind = burst(colour) if name in RARITY_OF_LAST else ""
        out.sprite(f"RelicImage/{name}", icon(behind, group(picture, scale=0.95), sparkle(24, -24, 6) if behind else ""))
