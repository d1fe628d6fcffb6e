"""SVG markup in the game's style. Every function returns text; join the pieces and hand them to `document`."""

import re
import zlib

from .palette import INK, SHADOW, WHITE, shade
from .shapes import bounds, circle, ellipse, number, polar, polygon

LIT_SCALE = 0.84
LIGHT_CORNER = 0.22


def _opacity(opacity):
    return "" if opacity == 1 else f' opacity="{number(opacity)}"'


def fill(path, colour, opacity=1):
    return f'<path d="{path}" fill="{colour}"{_opacity(opacity)}/>'


def stroke(path, colour=INK, width=3, opacity=1):
    return f'<path d="{path}" fill="none" stroke="{colour}" stroke-width="{number(width)}"{_opacity(opacity)}/>'


def outline(path, width=4):
    return stroke(path, INK, width)


def flat(path, colour, line=3, ink=INK):
    """One colour and an outline."""
    return f'<path d="{path}" fill="{colour}" stroke="{ink}" stroke-width="{number(line)}"/>'


def form(path, colour, line=4, ink=INK, dark=None, lit=LIT_SCALE, detail=""):
    """A solid lit from the upper left: its shade, its base colour drawn smaller, any `detail` on it, its outline."""
    left, top, right, bottom = bounds(path)
    x, y = left + (right - left) * LIGHT_CORNER, top + (bottom - top) * LIGHT_CORNER
    base = group(fill(path, colour), x=x * (1 - lit), y=y * (1 - lit), scale=lit)
    return fill(path, dark or shade(colour)) + clip(path, base, detail) + (stroke(path, ink, line) if line else "")


def rod(path, colour, width=6, line=3, ink=INK):
    """A thick outlined line: a handle, a rope, a written sign."""
    return stroke(path, ink, width + 2 * line) + stroke(path, colour, width)


def glint(x, y, size=5, opacity=0.85):
    return group(fill(ellipse(0, 0, size, size * 0.6), WHITE, opacity), x=x, y=y, turn=-35)


def ground_shadow(x, y, radius, opacity=0.25):
    return fill(ellipse(x, y, radius, radius * 0.26), SHADOW, opacity)


def group(*pieces, x=0, y=0, scale=1, turn=0, flip=False, squash=1, opacity=1):
    """Pieces scaled (`squash` scales the height further), turned clockwise, then moved."""
    transform = (f"translate({number(x)} {number(y)}) rotate({number(turn)}) "
                 f"scale({-scale if flip else scale:.4g} {scale * squash:.4g})")
    return f'<g transform="{transform}"{_opacity(opacity)}>{"".join(pieces)}</g>'


def mirrored(*pieces, about=0):
    """The pieces and their reflection in the upright line x = about."""
    return "".join(pieces) + group(*pieces, x=2 * about, flip=True)


def clip(path, *pieces):
    name = f"clip{zlib.crc32(path.encode()):x}"
    return f'<clipPath id="{name}"><path d="{path}"/></clipPath><g clip-path="url(#{name})">{"".join(pieces)}</g>'


def gradient(*stops, kind="down"):
    """A paint of evenly spaced stops, each a colour or (colour, opacity), running "down", "across" or "outward".

    The paint's name spells out its stops, from which `document` writes its definition.
    """
    pairs = (stop if isinstance(stop, tuple) else (stop, 1) for stop in stops)
    return f"url(#{kind}-" + "-".join(f"{colour[1:]}_{round(opacity * 100)}" for colour, opacity in pairs) + ")"


def glow(x, y, radius, colour=WHITE, opacity=0.8):
    return fill(circle(x, y, radius), gradient((colour, opacity), (colour, opacity * 0.42), (colour, 0), kind="outward"))


def rays(x, y, radius, colour=WHITE, opacity=0.8, count=12):
    step = 360 / count
    wedges = "".join(polygon((x, y), polar(x, y, radius, step * (i - 0.22)), polar(x, y, radius, step * (i + 0.22)))
                     for i in range(count))
    return fill(wedges, gradient((colour, opacity), (colour, opacity * 0.7), (colour, 0), kind="outward"))


def _define_gradient(name):
    kind, *stops = name.split("-")
    body = "".join(f'<stop offset="{index / (len(stops) - 1):.3f}" stop-color="#{stop[:6]}" '
                   f'stop-opacity="{int(stop[7:]) / 100}"/>' for index, stop in enumerate(stops))
    if kind == "outward":
        return f'<radialGradient id="{name}">{body}</radialGradient>'
    direction = 'x2="0" y2="1"' if kind == "down" else 'x2="1" y2="0"'
    return f'<linearGradient id="{name}" {direction}>{body}</linearGradient>'


def document(width, height, *pieces, origin=(0, 0), slices=None, density=None):
    """A whole picture whose point (0, 0) lies at `origin`. `slices` is (left, top, right, bottom), or one for all."""
    body = "".join(pieces)
    gradients = sorted(set(re.findall(r"url\(#((?:down|across|outward)-[\w-]+)\)", body)))
    extras = f' data-density="{density}"' if density else ""
    if slices is not None:
        extras += f' data-slice="{" ".join(map(str, slices if isinstance(slices, tuple) else [slices] * 4))}"'
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}"{extras}><defs>{"".join(map(_define_gradient, gradients))}</defs>'
            f'<g stroke-linejoin="round" stroke-linecap="round" transform="translate({origin[0]} {origin[1]})">'
            f"{body}</g></svg>")
