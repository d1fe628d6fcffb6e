"""The battle's chance event: the door that the player picks, and a picture for each good thing behind it."""

from lib.draw import clip, document, fill, flat, form, glow, gradient, ground_shadow, group, outline, rays, stroke
from lib.masonry import emblem, stonework
from lib.palette import GOLD, GREEN, INK, LAMPLIGHT, OAK, TEAL, WALNUT, WHITE, darken
from lib.shapes import arch, circle, rect, twinkle

WIDTH, HEIGHT = 360, 300
HEART = "M0 26C-40 0 -36 -30 -16 -30C-6 -30 0 -22 0 -15C0 -22 6 -30 16 -30C36 -30 40 0 0 26Z"
RED_HEART = "#ea4f45"


def heart(x, y, scale, colour=RED_HEART, cross=False):
    mark = stroke("M-9 -4H9M0 -13V5", WHITE, 6) if cross else fill(circle(-14, -16, 4), WHITE, 0.85)
    return group(form(HEART, colour, 4), mark, x=x, y=y, scale=scale)


def card(colour, *pieces):
    """A rounded window of light in one colour with the pieces standing in front, centred on (0, 0)."""
    frame = rect(-170, -140, 340, 280, 28)
    back = fill(frame, gradient(darken(colour, 0.15), colour, darken(colour, 0.35)))
    light = rays(0, -6, 230, WHITE, 0.5, 16) + glow(0, -6, 150, WHITE, 0.7)
    sparkles = "".join(fill(twinkle(x, y, r), WHITE) for x, y, r in ((-128, -96, 12), (126, -104, 9), (132, 92, 11),
                                                                        (-136, 86, 8)))
    return document(WIDTH, HEIGHT, clip(frame, back, light, sparkles, *pieces), outline(frame, 5),
                    stroke(rect(-160, -130, 320, 260, 20), WHITE, 3, 0.5), origin=(WIDTH / 2, HEIGHT / 2), density=1)


def recovery():
    """Every knight healed and cleansed: a heart with a cross, and small hearts rising."""
    hearts = "".join(heart(x, y, s) for x, y, s in ((-100, -60, 0.9), (104, -76, 0.7), (-112, 46, 0.6)))
    return card(GREEN, hearts, heart(0, 10, 3.1, "#5fd35a", cross=True))


def gold():
    """A spill of gold coins."""
    spots = ((-70, 84), (-22, 92), (28, 90), (76, 82), (-46, 56), (4, 62), (52, 54), (-20, 28), (28, 24), (2, -6))
    coins = "".join(emblem("coin", x, y - 12, 1.05) for x, y in spots)
    return card(GOLD, ground_shadow(0, 110, 120, 0.3), coins, emblem("coin", -98, -70, 0.7), emblem("coin", 100, -60, 0.6))


def leap():
    """The run leaps ahead: arrows racing forward past three level beads."""
    beads = "".join(flat(circle(x, 86, 13), GOLD, 3.5) + fill(circle(x - 4, 82, 4), WHITE, 0.8)
                    for x in (-80, 0, 80))
    track = stroke("M-120 86H120", INK, 14) + stroke("M-120 86H120", "#f7e2a8", 7)
    lines = stroke("M-150 -40H-108M-156 0H-112M-146 40H-106", WHITE, 7, 0.85)
    arrows = form("M-64 -58L2 -6L-64 46Z", WHITE, 5) + form("M-4 -58L62 -6L-4 46Z", WHITE, 5)
    return card(TEAL, track, beads, lines, group(arrows, x=14))


def door():
    """A stout arched door in a stone frame, shut."""
    frame = stonework(arch(0, 130, 192, 250), "#bdb3b5")
    leaf = arch(0, 130, 148, 214)
    planks = stroke("M-37 -84V130M0 -84V130M37 -84V130", darken(OAK, 0.35), 3)
    bands = "".join(form(rect(-74, y, 148, 14, 3), "#6b6484", 3) + fill(circle(-60, y + 7, 3), INK)
                    + fill(circle(60, y + 7, 3), INK) for y in (-30, 70))
    ring = stroke("M34 20A12 12 0 1 0 34 44", INK, 9) + stroke("M34 20A12 12 0 1 0 34 44", GOLD, 4)
    mark = emblem("star", 0, -52, 0.62)
    return document(220, 300, ground_shadow(0, 128, 80, 0.3), frame,
                    form(leaf, OAK, 4.5, detail=planks, lit=0.9), bands, ring, fill(circle(26, 32, 5), WALNUT),
                    glow(0, -52, 34, LAMPLIGHT, 0.6), mark, origin=(110, 150), density=1)


def generate(out):
    out.sprite("EventImage/goodEvent1", recovery())
    out.sprite("EventImage/goodEvent2", gold())
    out.sprite("EventImage/goodEvent3", leap())
    out.sprite("EventImage/door", door())
