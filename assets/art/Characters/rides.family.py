"""The three rides that carry the team past levels: a steed, a winged steed and a dragon, each in a round window."""

import pathlib
import runpy

from lib.draw import clip, document, fill, flat, form, glint, glow, group, mirrored, outline, stroke
from lib.palette import GOLD, INK, OAK, RED, WALNUT, WHITE, mix
from lib.shapes import circle, ellipse, rect, twinkle

MONSTERS = runpy.run_path(str(pathlib.Path(__file__).with_name("monsters.family.py")))
SIZE = 120
WING = "M-24 22Q-32 -18 28 -27Q28 -12 15 -7Q26 -5 8 7Q16 14 -4 17Q-6 28 -24 22Z"


def horse(coat, mane):
    """A horse's head looking out, with a red bridle; its chin at (0, 0)."""
    ears = flat("M-16 -62l-4 -20l14 10M16 -62l4 -20l-14 10", coat, 3)
    head = form(rect(-20, -72, 40, 54, 18), coat, 4) + form(ellipse(0, -22, 22, 16), mix(coat, "#fff0c0", 0.55), 4)
    face = (mirrored(fill(circle(10, -50, 3.6), INK) + fill(circle(11, -51.5, 1.2), WHITE) + fill(circle(7, -22, 2.4), INK))
            + flat("M-11 -71Q0 -86 11 -71L0 -58Z", mane, 2.5))
    bridle = stroke("M-20 -40H20", RED, 4) + fill(circle(-19, -40, 3.5) + circle(19, -40, 3.5), GOLD)
    return ears + head + face + bridle


def window(colour, *pieces):
    frame = circle(0, 0, 54)
    back = fill(frame, mix(colour, WHITE, 0.35)) + glow(0, -4, 60, WHITE, 0.7)
    return document(SIZE, SIZE, fill(circle(0, 4, 56), INK, 0.25), clip(frame, back, *pieces), outline(frame, 5),
                    stroke(circle(0, 0, 48), GOLD, 3, 0.8), origin=(SIZE / 2, SIZE / 2), density=2)


def steed():
    return window("#6cc644", group(horse(OAK, WALNUT), y=46, scale=0.98))


def winged_steed():
    wings = mirrored(group(form(WING, WHITE, 3), x=30, y=-2, scale=1.05, turn=-25))
    sparkles = fill(twinkle(-34, -34, 6), WHITE) + fill(twinkle(36, 20, 5), WHITE)
    return window("#3f9fee", wings, group(horse("#fbf6ff", "#c58bff"), y=46, scale=0.9), sparkles)


def dragon():
    pieces = MONSTERS["dragon"]("Lava", MONSTERS["LANDS"]["Lava"])
    body = "".join(pieces[name] for name in ("back", "body", "head"))
    return window("#ff9f2e", group(body, x=0, y=58, scale=0.62), glint(-30, -30, 4))


def generate(out):
    out.sprite("Ride/ride1", steed())
    out.sprite("Ride/ride2", winged_steed())
    out.sprite("Ride/ride3", dragon())
