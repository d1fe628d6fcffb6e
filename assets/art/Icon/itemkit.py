"""What the item icons share: the metals of the ten equipment levels, jewels, and the 72 canvas."""

from lib.draw import document, fill, flat, form, glint, glow, group, rays
from lib.palette import GOLD, INK, WALNUT, darken, lighten
from lib.shapes import circle, ellipse, twinkle

OAK = "#c47c40"
# By level: (name in the tables, metal, trim, jewel or None, grip).
METALS = (
    ("copper", "#e39a5b", "#9a5d33", None, OAK),
    ("iron", "#9aa1b6", "#6f6a7e", None, OAK),
    ("steel", "#c9d6e6", "#9a5d33", "#3f9fee", OAK),
    ("jade", "#74d9a8", GOLD, "#2f9f6a", OAK),
    ("frost", "#bfeaff", "#6fb8e8", "#3f9fee", "#8a9ac0"),
    ("gilded", GOLD, "#fff0a0", "#ea4f45", WALNUT),
    ("ember", "#ff7a45", "#ffc83d", "#ffe45c", WALNUT),
    ("dusk", "#8c72d6", GOLD, "#f2466b", "#4a3a6a"),
    ("dragon", "#e0454f", GOLD, "#ffc83d", "#4a2a2a"),
    ("dawn", "#ffe9f2", GOLD, "#a262e8", "#f0c878"),
)


def icon(*pieces):
    return document(72, 72, *pieces, origin=(36, 36), density=2)


def gem(x, y, radius, colour, line=2.5):
    """A round cut jewel with its glint."""
    return form(circle(x, y, radius), colour, line) + fill(circle(x - radius * 0.35, y - radius * 0.35, radius * 0.3),
                                                          "#ffffff", 0.85)


def aura(colour, strength=1.0):
    """The glow that a high level adds behind an item."""
    return glow(0, 0, 36, lighten(colour, 0.3), 0.55 * strength)


def burst(colour):
    return rays(0, 0, 36, lighten(colour, 0.4), 0.55, 10)


def sparkle(x, y, size=7, colour="#ffffff"):
    return fill(twinkle(x, y, size), colour)


__all__ = ["METALS", "icon", "gem", "aura", "burst", "sparkle", "OAK", "document", "fill", "flat", "form", "glint",
           "glow", "group", "rays", "darken", "lighten", "ellipse", "circle", "INK", "GOLD"]
