"""Outlines as SVG path data. Add two together to make one shape of both."""

import math
import re

ARGUMENT_COUNTS = {"M": 2, "L": 2, "T": 2, "H": 1, "V": 1, "Q": 4, "S": 4, "C": 6, "A": 7}


def number(value):
    return f"{round(value, 2):g}"


def polyline(*points):
    return "M" + " L".join(f"{number(x)} {number(y)}" for x, y in points)


def polygon(*points):
    return polyline(*points) + "Z"


def ellipse(x, y, rx, ry):
    arc = f"A{number(rx)} {number(ry)} 0 0 1"
    rim = ((x, y - ry), (x + rx, y), (x, y + ry), (x - rx, y))
    return f"M{number(x - rx)} {number(y)}" + "".join(f"{arc} {number(a)} {number(b)}" for a, b in rim) + "Z"


def circle(x, y, radius):
    return ellipse(x, y, radius, radius)


def rect(x, y, width, height, radius=0):
    r = min(radius, width / 2, height / 2)
    arc = f"a{r:g} {r:g} 0 0 1"
    across, down = width - 2 * r, height - 2 * r
    return (f"M{x + r:g} {y:g}h{across:g}{arc} {r:g} {r:g}v{down:g}{arc} {-r:g} {r:g}"
            f"h{-across:g}{arc} {-r:g} {-r:g}v{-down:g}{arc} {r:g} {-r:g}Z")


def arch(x, y, width, height):
    """A doorway standing on (x, y)."""
    r = width / 2
    return f"M{x - r:g} {y:g}v{r - height:g}a{r:g} {r:g} 0 0 1 {r:g} {-r:g}a{r:g} {r:g} 0 0 1 {r:g} {r:g}V{y:g}Z"


def polar(x, y, radius, degrees):
    """The point at an angle measured clockwise from straight up."""
    return x + radius * math.sin(math.radians(degrees)), y - radius * math.cos(math.radians(degrees))


def star(x, y, outer, inner, tips=5):
    return polygon(*(polar(x, y, inner if i % 2 else outer, 180 * i / tips) for i in range(2 * tips)))


def twinkle(x, y, radius):
    """A four-pointed sparkle."""
    r, waist = radius, radius * 0.15
    return (f"M{x:g} {y - r:g}Q{x + waist:g} {y - waist:g} {x + r:g} {y:g}Q{x + waist:g} {y + waist:g} {x:g} {y + r:g}"
            f"Q{x - waist:g} {y + waist:g} {x - r:g} {y:g}Q{x - waist:g} {y - waist:g} {x:g} {y - r:g}Z")


def bounds(path):
    """(left, top, right, bottom) of a path's points, control points included."""
    x = y = start_x = start_y = 0
    points = []
    for command, text in re.findall(r"([A-DF-Za-df-z])([^A-DF-Za-df-z]*)", path):
        kind = command.upper()
        if kind == "Z":
            x, y = start_x, start_y
            continue
        values = [float(value) for value in re.findall(r"-?(?:\d+\.?\d*|\.\d+)(?:e-?\d+)?", text)]
        for first in range(0, len(values), ARGUMENT_COUNTS[kind]):
            step = values[first:first + ARGUMENT_COUNTS[kind]]
            from_x, from_y = (x, y) if command.islower() else (0, 0)
            step = {"H": [step[0], y - from_y], "V": [x - from_x, step[0]], "A": step[5:]}.get(kind, step)
            points += [(from_x + a, from_y + b) for a, b in zip(step[::2], step[1::2])]
            x, y = points[-1]
            if kind == "M" and first == 0:
                start_x, start_y = x, y
    xs, ys = zip(*points)
    return min(xs), min(ys), max(xs), max(ys)
