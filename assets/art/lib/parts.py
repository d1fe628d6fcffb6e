"""Hand-drawn SVG files as pieces of larger pictures."""

import pathlib
import re
import zlib

from .draw import group
from .palette import highlight, mix, shade

ART = pathlib.Path(__file__).resolve().parent.parent


def read_part(path):
    """The markup inside assets/art/<path>.svg, its ids made unique so that parts can share a picture."""
    text = (ART / f"{path}.svg").read_text(encoding="utf-8")
    body = text[text.index(">", text.index("<svg")) + 1:text.rindex("</svg>")]
    return re.sub(r'(\bid="|url\(#|href="#)', rf"\1p{zlib.crc32(str(path).encode()):x}", body)


def read_icon(name):
    """A hand-drawn icon of assets/art/Icon, centred on (0, 0)."""
    return group(read_part(f"Icon/{name}"), x=-36, y=-36)


def recolour(markup, swaps):
    """Replaces each colour of `swaps` (old: new), and its shade and highlight with it, all at once."""
    table = {tone(old): tone(new) for old, new in swaps.items() for tone in (shade, highlight)} | swaps
    return re.sub(r"#[0-9a-f]{6}\b", lambda match: table.get(match[0], match[0]), markup)


def tint(markup, towards, amount):
    """Moves every colour but those of gradients part of the way towards another: haze, dusk, firelight."""
    return re.sub(r"#[0-9a-f]{6}\b", lambda match: mix(match[0], towards, amount), markup)
