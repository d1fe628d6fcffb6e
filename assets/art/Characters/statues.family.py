"""The dimension altar's statues: nine small ones, a knight of each career in marble, and the big statue at each of
its five levels. They are pale stone so that the store's tints can colour them by level."""

import pathlib
import re
import runpy

from figure import career_pieces
from lib.draw import document, fill, form, glow, ground_shadow, group, mirrored, rays
from lib.palette import GOLD, INK, WHITE, mix
from lib.shapes import rect, twinkle

KNIGHTS = runpy.run_path(str(pathlib.Path(__file__).with_name("knights.family.py")))
whole = KNIGHTS["whole"]

CAREERS = ("soldier", "mage", "priest", "archer", "paladin", "thief", "tramp", "elf", "angel")
MARBLE = "#f4f0ea"
VEIN = "#8f8792"
CAPE = ('<path d="M-34 -96Q-56 -40 -54 -6H30Q24 -60 22 -96Z" fill="#c9c2c8" stroke="#33202a" stroke-width="4"/>')


def marble(markup):
    """Every colour but the ink turned to pale stone of the same lightness."""
    def stone(match):
        colour = match[0]
        if colour == INK:
            return colour
        red, green, blue = (int(colour[i:i + 2], 16) for i in (1, 3, 5))
        light = (0.3 * red + 0.59 * green + 0.11 * blue) / 255
        return mix(VEIN, MARBLE, min(1, 0.25 + light))
    return re.sub(r"#[0-9a-f]{6}\b", stone, markup)


def figure(career, **extra):
    _, pieces = career_pieces(career)
    pieces = {**pieces, "aura": "", **extra}
    return marble(whole(pieces))


def base(width, steps, trim=False):
    """A plinth of `steps` blocks whose top is y 0, narrowest on top."""
    pieces, y = [], 0
    for step in range(steps):
        w = width - 22 * (steps - 1 - step)
        block = form(rect(-w / 2, y, w, 24, 5), "#e3ddd8", 3.5, lit=0.9)
        if trim and step == 0:
            block += fill(rect(-w / 2 + 8, y + 9, w - 16, 5, 2.5), GOLD)
        pieces.append(block)
        y += 24
    return "".join(reversed(pieces)), y


def small(career):
    stand, height = base(118, 2)
    body = group(figure(career), scale=0.7)
    return document(160, 200, ground_shadow(0, height, 74, 0.28), stand, body, origin=(80, 200 - height - 22),
                    density=1.5)


WING = "M-24 22Q-32 -18 28 -27Q28 -12 15 -7Q26 -5 8 7Q16 14 -4 17Q-6 28 -24 22Z"


def big(level):
    """The kingdom's champion on a plinth that grows with the statue's level: trim, a cape, wings, then a glory."""
    stand, height = base(180 + 20 * level, 2 + (level >= 3), trim=level >= 2)
    extras = {"back": CAPE} if level >= 3 else {}
    behind = ""
    if level >= 4:
        behind += mirrored(group(form(WING, "#efe9e3", 2), x=58, y=-118, scale=2.1, turn=-8))
    if level >= 5:
        behind = rays(0, -110, 140, WHITE, 0.55, 14) + glow(0, -110, 130, "#fff3c4", 0.8) + behind
    champion = group(behind, figure("soldier", **extras), scale=1.05)
    sparkles = "".join(fill(twinkle(x, y, r), WHITE) for x, y, r in ((-112, -196, 12), (114, -220, 9),
                                                                        (118, -50, 8))[:max(0, level - 2)])
    return document(300, 360, ground_shadow(0, height, 130, 0.28), stand, champion, sparkles,
                    origin=(150, 360 - height - 38), density=1.5)


def generate(out):
    for index, career in enumerate(CAREERS, 1):
        out.sprite(f"Statue/small{index}", small(career))
    for level in range(1, 6):
        out.sprite(f"Statue/big{level}", big(level))
