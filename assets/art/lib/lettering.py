"""Outlined lettering for logos, tags and digits, set in the game's two fonts."""

from .palette import INK


def lettering(text, size, paint, line=4, y=0, ink=INK, weight=0.035):
    """Text centred on x = 0 with its baseline at y, outlined, dropped and emboldened by `weight` of its size."""
    family = "Quicksand" if text.isascii() else "WenQuanYi Micro Hei"
    weight *= size
    passes = ((ink, 2 * line + weight, line * 0.6), (ink, 2 * line + weight, 0), (paint, weight, 0))
    return "".join(f'<text y="{y + drop:g}" font-family="{family}" font-weight="bold" font-size="{size}" '
                   f'text-anchor="middle" fill="{colour}" stroke="{colour}" stroke-width="{width:g}">{text}</text>'
                   for colour, width, drop in passes)
