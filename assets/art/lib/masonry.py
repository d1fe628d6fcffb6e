"""Walls, roofs and the things found around them. Each piece stands on (x, y) unless it says otherwise."""

from .draw import fill, flat, form, glow, group, rod, stroke
from .landscape import scatter
from .palette import (GOLD, INK, LAMPLIGHT, OAK, ORANGE, RED, STEEL, STONE, TIMBER, WALNUT, WHITE, darken, highlight,
                      shade)
from .parts import read_icon
from .shapes import arch, bounds, circle, polygon, rect, twinkle

PLASTER = "#fdf0d2"
FOOTING = "#bdb3b5"
SLATE = "#6b6484"
THATCH = "#e6b84f"
LINE = 3.5


def block(x, y, width, height, radius=2):
    """The outline of a box standing on (x, y)."""
    return rect(x - width / 2, y - height, width, height, radius)


def emblem(name, x, y, scale):
    return group(read_icon(name), x=x, y=y, scale=scale)


def stonework(path, colour=STONE):
    left, top, right, bottom = (int(edge) for edge in bounds(path))
    stones = scatter(left + top, (right - left) * (bottom - top) // 650, (left, top, right - 8, bottom - 8),
                     lambda x, y: fill(rect(x, y - y % 9, 14, 7, 2.5), shade(colour), 0.6))
    return form(path, colour, LINE, detail=stones, lit=0.88)


def planks(path, colour=OAK, step=14, line=LINE):
    left, top, right, bottom = (int(edge) for edge in bounds(path))
    joints = "".join(f"M{x} {top}V{bottom}" for x in range(left + step, right, step))
    return form(path, colour, line, lit=0.9, detail=stroke(joints, darken(colour, 0.4), line * 0.57))


def tiles(path, colour):
    left, top, right, bottom = (int(edge) for edge in bounds(path))
    rows = (f"M{left - 8 * (index % 2)} {y}" + "q8 9 16 0" * ((right - left) // 16 + 2)
            for index, y in enumerate(range(top + 14, bottom, 14)))
    return form(path, colour, LINE, lit=0.88, detail=stroke("".join(rows), darken(colour, 0.38), 2))


def roof(x, y, width, height, colour):
    """A tiled roof seen from its long side."""
    eave, ridge = width / 2, width / 2 - height * 0.45
    return group(tiles(f"M{-ridge} {-height}Q0 {6 - height} {ridge} {-height}Q{ridge + 10} {-height * 0.4} {eave} 0"
                       f"Q0 8 {-eave} 0Q{-ridge - 10} {-height * 0.4} {-ridge} {-height}Z", colour), x=x, y=y)


def gable(x, y, width, height, rise, colour, wall=PLASTER):
    """A timbered house front under the edge of its roof."""
    half = width / 2
    beams = stroke(f"M{-half} {-height}H{half}M{6 - half} 0V{-height}M{half - 6} 0V{-height}", OAK, 5)
    eaves = f"M{-half - 9} {5 - height}Q{-half * 0.4} {-height - rise * 0.45} 0 {-height - rise}"
    eaves += f"Q{half * 0.4} {-height - rise * 0.45} {half + 9} {5 - height}"
    front = polygon((-half, 0), (-half, -height), (0, 4 - height - rise), (half, -height), (half, 0))
    return group(form(front, wall, LINE, lit=0.92, detail=beams), flat(block(0, 0, width + 4, 10), FOOTING),
                 rod(eaves, colour, 10, LINE), x=x, y=y)


def spire(x, y, width, height, colour):
    half = width / 2
    cone = f"M0 {-height}Q{half * 0.35} {-height * 0.4} {half} 0Q0 10 {-half} 0Q{-half * 0.35} {-height * 0.4} 0 {-height}Z"
    shine = stroke(f"M{-half * 0.2} {-height * 0.55}L{-half * 0.55} {-height * 0.17}", highlight(colour), 3)
    return group(tiles(cone, colour), shine, x=x, y=y)


def battlements(x, y, width, height, teeth=3, colour=STONE):
    step = width / (2 * teeth - 1)
    top = f"h{step:g}v10h{step:g}v-10" * (teeth - 1) + f"h{step:g}"
    return stonework(f"M{x - width / 2:g} {y}v{-height}{top}v{height}Z", colour)


def window(x, y, width=18, height=26, light=LAMPLIGHT):
    bars = f"M{x} {y}v{-height}M{x - width / 2} {y - height * 0.45}h{width}"
    return flat(arch(x, y, width, height), light) + stroke(bars, WALNUT, 2)


def door(x, y, width=32, height=48, colour="#8a4a2b"):
    return planks(arch(x, y, width, height), colour, width // 3 + 1) + fill(circle(x + width * 0.27, y - height * 0.42,
                                                                                   2.6), GOLD)


def steps(x, y, width, count=2, colour=STONE):
    return "".join(form(block(x, y - 10 * i, width - 22 * i, 10), colour, 3, lit=0.94) for i in range(count))


def pennant(x, y, colour=RED):
    return group(flat("M0 -24Q10 -29 16 -24T30 -22Q22 -12 14 -13T0 -10Z", colour, 2.5), stroke("M0 0V-26", INK, 3),
                 flat(circle(0, -28, 3), GOLD, 2), x=x, y=y)


def banner(x, y, colour=RED, scale=1):
    """Hangs from (x, y)."""
    return group(form("M-11 0H11V38L0 30L-11 38Z", colour, 2.5 / scale ** 0.6), fill(twinkle(0, 15, 8), GOLD),
                 rod("M-13 0H13", GOLD, 2, 2 / scale ** 0.6), x=x, y=y, scale=scale)


def barrel(x, y, scale=1):
    return group(planks("M-13 0Q-20 -17 -13 -34H13Q20 -17 13 0Z", OAK, 10, 3 / scale), stroke("M-15 -9H15M-15 -25H15",
                                                                                              WALNUT, 3),
                 x=x, y=y, scale=scale)


def crate(x, y, scale=1):
    return group(form(block(0, 0, 32, 30), "#dba15c", 3 / scale), stroke(rect(-11, -25, 22, 20) + "M-11 -5L11 -25",
                                                                         TIMBER, 2.5),
                 x=x, y=y, scale=scale)


def fence(x, y, posts, colour="#f0d09a"):
    """Runs to the right from (x, y)."""
    return (rod(f"M{x - 6} {y - 12}h{16 * posts - 4}", colour, 3, 2, WALNUT)
            + "".join(flat(f"M{x + 16 * i - 4} {y}v-20l4 -6l4 6v20Z", colour, 2, WALNUT) for i in range(posts)))


def flame(x, y, scale=1, colour=ORANGE, heart=LAMPLIGHT):
    tongue = "M0 0C-22 0 -24 -20 -14 -34Q-12 -26 -7 -25Q-10 -44 4 -56Q3 -42 13 -33C26 -18 20 0 0 0Z"
    return group(glow(0, -22, 52, colour, 0.6), flat(tongue, colour, 2, darken(colour, 0.3)),
                 group(fill(tongue, heart), y=-2, scale=0.58), x=x, y=y, scale=scale)


def smoke(x, y, colour=WHITE):
    return "".join(fill(circle(x + 9 * i, y - 13 * i, 6 + 2.5 * i), colour, 0.85 - 0.2 * i) for i in range(3))


def lantern(x, y, scale=1):
    """Hangs from (x, y)."""
    return group(glow(0, 30, 46, LAMPLIGHT, 0.6), stroke("M0 0V14", INK, 2.5), flat(rect(-8, 19, 16, 22, 4), LAMPLIGHT,
                                                                                    2.5),
                 fill(circle(0, 30, 4), WHITE), flat("M-11 20L0 11L11 20ZM-9 40H9V44H-9Z", SLATE, 2.5), x=x, y=y,
                 scale=scale)


def boulder(x, y, scale=1, colour=STEEL):
    return group(form("M-22 0L-18 -16L-4 -25L14 -20L23 0Z", colour, 2.2, darken(colour, 0.55)), x=x, y=y, scale=scale)
