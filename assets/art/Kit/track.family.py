"""The pieces of the level track and the turn-order strip: beads, the boss node, hollow portrait rings, the turn
pointer and the sleep marker."""

from lib.draw import document, fill, flat, form, glint, group, stroke
from lib.palette import BLUE, DUSK, GOLD, GREEN, INK, LAMPLIGHT, PURPLE, RED, SUNLIGHT, lighten, mix
from lib.shapes import circle, ellipse

RINGS = {"blue": BLUE, "red": RED, "gold": GOLD, "green": GREEN}


def bead(colour, lit):
    body = form(circle(0, 0, 10), colour, 3) + (glint(-4, -4, 3) if lit else "")
    return document(24, 24, body, origin=(12, 12), density=2)


def boss_node():
    skull = ("M-11 2C-12 -14 12 -14 11 2Q11 7 6 8V12H-6V8Q-11 7 -11 2Z")
    eyes = fill(ellipse(-5, 0, 3.5, 4), INK) + fill(ellipse(5, 0, 3.5, 4), INK)
    return document(56, 56, form(circle(0, 0, 25), GOLD, 4), form(circle(0, 0, 19), RED, 3),
                    flat(skull, "#fffaf0", 2.5), eyes, origin=(28, 28), density=2)


def portrait_ring(colour):
    """A hollow ring to lay over a round portrait: ink, the colour, a gold lip."""
    return document(64, 64, stroke(circle(0, 0, 28), INK, 9), stroke(circle(0, 0, 28), colour, 5),
                    stroke(circle(0, 0, 25), lighten(colour, 0.4), 1.5), origin=(32, 32), density=2)


def pointer():
    return document(24, 28, form("M-8 -11L10 0L-8 11Z", GOLD, 3), origin=(12, 14), density=2)


def sleep_marker():
    """What runs the strip in a sleeping unit's place: a night-blue token with a crescent moon and a star."""
    moon = "M20 -40A44 44 0 1 0 40 24A36 36 0 1 1 20 -40Z"
    star = "M0 -7L2 -2L7 0L2 2L0 7L-2 2L-7 0L-2 -2Z"
    night = mix(PURPLE, DUSK, 0.55)
    return document(64, 64, form(circle(0, 0, 27), night, 4),
                    group(form(moon, LAMPLIGHT, 7), x=-3, y=2, scale=0.42),
                    group(fill(star, SUNLIGHT), x=13, y=7), group(fill(star, SUNLIGHT), x=15, y=-11, scale=0.6),
                    glint(-12, -14, 4), origin=(32, 32), density=2)


def generate(out):
    out.sprite("Kit/dot-on", bead(GOLD, True))
    out.sprite("Kit/dot-off", bead("#5b4d6b", False))
    out.sprite("Kit/dot-boss", boss_node())
    for name, colour in RINGS.items():
        out.sprite(f"Kit/portrait-ring-{name}", portrait_ring(colour))
    out.sprite("Kit/pointer", pointer())
    out.sprite("Kit/sleep-marker", sleep_marker())
