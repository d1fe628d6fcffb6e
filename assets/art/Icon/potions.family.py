"""Potion pictures, "PotionImage/<kind>_<level>": the level picks the bottle, the kind its brew and the sign on it."""

from itemkit import aura, icon, sparkle
from lib.draw import clip, fill, flat, form, group, mirrored, outline, rod, stroke
from lib.palette import BLUE, GOLD, GREEN, ORANGE, PINK, PURPLE, RED, TEAL, WHITE, darken, lighten
from lib.shapes import circle, ellipse, rect, star, twinkle

GLASS = "#e3f6ff"
CORK = "#d18a45"
INK = "#33202a"

HEART = "M0 9C-15 -1 -8 -13 0 -5C8 -13 15 -1 0 9Z"
SIGNS = {
    "heart": HEART,
    "drop": "M0 -10Q8 0 7 4C6 11 -6 11 -7 4Q-8 0 0 -10Z",
    "flame": "M0 10C-9 10 -9 2 -5 -3Q-4 2 -1 1Q-3 -6 3 -11Q3 -4 7 0C10 6 6 10 0 10Z",
    "bolt": "M3 -11L-6 1H0L-3 11L7 -2H1Z",
    "skull": "M-8 0C-9 -12 9 -12 8 0Q8 4 4 5V8H-4V5Q-8 4 -8 0Z",
    "sword": "M-1.5 6V-10L0 -12L1.5 -10V6ZM-6 5H6V7.5H-6ZM-1.5 7.5H1.5V11H-1.5Z",
    "leaf": "M-7 8Q-10 -8 9 -9Q10 8 -7 8Z",
    "wing": "M-8 8Q-10 -6 10 -9Q10 -4 5 -2Q9 -1 3 3Q6 5 -1 6Q-2 9 -8 8Z",
    "swirl": "M-8 0A8 8 0 1 1 0 8L0 4A4 4 0 1 0 -4 0Z",
    "shield": "M0 -10Q5 -7 9 -7Q9 5 0 10Q-9 5 -9 -7Q-5 -7 0 -10Z",
    "eye": "M-10 0Q0 -9 10 0Q0 9 -10 0Z",
    "cloud": "M-9 5Q-12 -1 -5 -2Q-4 -9 3 -7Q10 -8 9 -1Q13 4 7 6Z",
    "meat": "M-3 -9Q9 -10 8 1Q6 8 -1 5L-6 10L-9 7L-4 2Q-8 -6 -3 -9Z",
    "anger": "M-3 -9Q-3 -3 -9 -3M3 -9Q3 -3 9 -3M-3 9Q-3 3 -9 3M3 9Q3 3 9 3",
    "star": star(0, 0, 10, 4.5),
    "book": "M-9 -7Q-4 -9 0 -6Q4 -9 9 -7V8Q4 6 0 9Q-4 6 -9 8Z",
    "plus": "M-3 -9H3V-3H9V3H3V9H-3V3H-9V-3H-3Z",
}
# kind: (brew, second brew or None, sign)
KINDS = {
    "healing": (RED, None, "heart"), "mana": (BLUE, None, "drop"), "fire": (ORANGE, None, "flame"),
    "storm": ("#ffe45c", None, "bolt"), "poison": ("#b5e03a", None, "skull"), "might": ("#ff7a45", None, "sword"),
    "regrowth": ("#3fbf6a", None, "leaf"), "harmony": (RED, BLUE, "plus"), "revive": (GOLD, None, "wing"),
    "focus": (TEAL, None, "swirl"), "guard": ("#a3b8d6", None, "shield"), "ink": ("#4a4060", None, "eye"),
    "fog": ("#a8bfae", None, "cloud"), "doom": ("#6a2f8a", None, "skull"), "feast": ("#e09129", None, "meat"),
    "fury": ("#c0304a", None, "anger"), "vigour": ("#f2466b", None, "plus"), "valour": (ORANGE, None, "star"),
    "sorcery": (PURPLE, None, "star"), "spirit": ("#7fd0ff", None, "wing"), "wisdom": ("#4fa8d8", None, "book"),
}
# By level: (glass outline, liquid top, cork y, sign centre, sign scale)
BOTTLES = {
    1: ("M-6 -14H6V-5C24 0 24 28 0 28C-24 28 -24 0 -6 -5Z", 5, -22, (0, 15), 0.95),
    2: ("M-7 -20H7V-11C28 -4 26 28 0 28C-26 28 -28 -4 -7 -11Z", 3, -28, (0, 14), 1.05),
    3: ("M-6 -26H6V-14Q20 -10 20 4V22Q20 28 14 28H-14Q-20 28 -20 22V4Q-20 -10 -6 -14Z", -2, -34, (0, 12), 1.05),
    4: ("M-7 -20H7V-11C28 -4 26 28 0 28C-26 28 -28 -4 -7 -11Z", 0, -28, (0, 12), 1.15),
    5: ("M-6 -20H6V-12Q14 -10 22 0Q28 10 0 28Q-28 10 -22 0Q-14 -10 -6 -12Z", -2, -28, (0, 9), 1.15),
}


def liquid(glass, top, brew, second):
    surface = f"M-40 {top}Q-20 {top - 4} 0 {top}Q20 {top + 4} 40 {top}V40H-40Z"
    body = form(surface, brew, 0)
    if second:
        body += fill(f"M0 {top - 2}H40V40H0Z", darken(second, 0.05)) + fill(f"M4 {top}H40V40H4Z", second)
    return clip(glass, body, fill(f"M-40 {top}Q-20 {top - 4} 0 {top}Q20 {top + 4} 40 {top}V{top + 4}H-40Z",
                                  lighten(brew, 0.35), 0.9))


def potion(kind, level):
    brew, second, sign = KINDS[kind]
    glass, top, cork_y, (sx, sy), size = BOTTLES[level]
    parts = []
    if level == 5:
        parts.append(aura(brew, 1.2))
        parts.append(mirrored(form("M14 -8Q34 -22 34 -4Q30 6 18 4Z", GOLD, 3)))
    parts.append(fill(glass, GLASS))
    parts.append(liquid(glass, top, brew, second))
    parts.append(outline(glass, 4))
    parts.append(stroke("M-13 4Q-14 12 -9 17" if level != 3 else "M-14 -2V14", WHITE, 3))
    neck_width = 12 if level != 2 and level != 4 else 14
    parts.append(flat(rect(-neck_width / 2 - 4, cork_y + 6, neck_width + 8, 7, 3), GLASS, 3))
    parts.append(flat(rect(-6, cork_y, 12, 9, 2), CORK if level < 4 else GOLD, 3))
    if level >= 4:
        parts.append(flat(rect(-neck_width / 2 - 5, cork_y + 6, neck_width + 10, 7, 3), GOLD, 3))
        parts.append(flat(ellipse(0, 27, 16, 4), GOLD, 2.5) if level == 4 else "")
    mark = SIGNS[sign]
    ink_only = sign == "anger"
    painted = (stroke(mark, INK, 6) + stroke(mark, WHITE, 2.5)) if ink_only else flat(mark, WHITE, 2.2)
    parts.append(group(painted, x=sx, y=sy, scale=size))
    if level >= 4:
        parts.append(fill(twinkle(20, -18, 6), "#ffffff"))
    return icon(*parts)


def generate(out):
    # Every brew in every bottle, so that any row of the potion table finds its picture.
    for kind in KINDS:
        for level in BOTTLES:
            out.sprite(f"PotionImage/{kind}_{level}", potion(kind, level))
