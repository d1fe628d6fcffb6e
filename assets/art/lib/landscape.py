"""Pieces of landscape. Each stands on (x, y)."""

import random

from .draw import fill, flat, form, gradient, ground_shadow, group, stroke
from .palette import GOLD, WHITE, darken, lighten
from .shapes import circle, ellipse, polygon, rect

CLOUD = "M-70 0Q-84 -24 -54 -28Q-48 -56 -16 -48Q8 -74 34 -42Q66 -46 66 -22Q90 -16 78 0Z"


def band(width, top, bottom, *colours):
    return fill(rect(0, top, width, bottom - top), gradient(*colours))


def scatter(seed, count, area, draw):
    """`draw(x, y)` at fixed random points of (left, top, right, bottom), far ones first."""
    chance = random.Random(seed)
    points = sorted((chance.randint(area[1], area[3]), chance.randint(area[0], area[2])) for _ in range(count))
    return "".join(draw(x, y) for y, x in points)


def cloud(x, y, scale=1, colour="#ffffff", belly="#d9ecfb"):
    return group(form(CLOUD, colour, 0, dark=belly, lit=0.9), x=x, y=y, scale=scale)


def peak(x, y, scale, colour, cap="#f6fbff"):
    return group(fill("M-230 0L-69 -137L0 -190L64 -137L230 0Z", colour),
                 fill("M-69 -137L0 -190L64 -137L37 -122L14 -139L-14 -114L-37 -139Z", cap),
                 fill("M0 -190L64 -137L230 0H23L46 -66L5 -114L16 -144Z", "#4a4fa8", 0.2), x=x, y=y, scale=scale)


def pine(x, y, scale=1, colour="#3f9a62", near=True):
    tiers = (f"M0 {top}Q{half * 0.4} {foot - 20} {half} {foot}Q0 {foot + 10} {-half} {foot}Q{-half * 0.4} {foot - 20} 0 {top}Z"
             for top, half, foot in ((-60, 32, -10), (-80, 26, -34), (-102, 19, -58)))
    if not near:
        return group(*(fill(tier, colour) for tier in tiers), x=x, y=y, scale=scale)
    return group(ground_shadow(3, 2, 28, 0.18), flat(rect(-5, -12, 10, 14), "#7d5238", 2, "#5c3526"),
                 *(form(tier, colour, 2.2, darken(colour, 0.55)) for tier in tiers), x=x, y=y, scale=scale)


def bush(x, y, scale=1, colour="#52ab55"):
    balls = ((-22, -10, 15), (22, -9, 14), (0, -17, 21))
    return group(*(stroke(circle(*ball), darken(colour, 0.55), 4.5) for ball in balls),
                 *(form(circle(a, b, r), colour, 0) + fill(ellipse(a - r / 4, b - r / 2, r / 3, r / 5), lighten(colour, 0.35))
                   for a, b, r in balls), x=x, y=y, scale=scale)


def tree(x, y, scale=1, colour="#52ab55"):
    return group(ground_shadow(3, 0, 30, 0.18), form("M-9 0L-5 -40H5L9 0Z", "#9a5d33", 2.2, "#5c3526"),
                 bush(0, -28, 1.1, colour), bush(0, -46, 0.85, colour), x=x, y=y, scale=scale)


def shards(x, y, scale, colour):
    """A cluster of ice, crystal or sharp rock."""
    shard = form("M-9 0L-14 -44L0 -66L14 -44L9 0Z", colour, 2, darken(colour, 0.5),
                 detail=fill(polygon((0, -66), (-14, -44), (-9, 0), (-2, -42)), lighten(colour, 0.4)))
    return group(group(shard, x=-12, turn=-26, scale=0.7), group(shard, x=12, turn=28, scale=0.6), shard, x=x, y=y, scale=scale)


def tuft(x, y):
    return fill(f"M{x} {y}l-3 -10l7 5l4 -11l4 11l7 -5l-3 10Z", "#3f8f45", 0.55)


def flower(x, y):
    return stroke(f"M{x - 3} {y}h6M{x} {y - 3}v6", WHITE, 5) + fill(circle(x, y, 2.2), GOLD)
