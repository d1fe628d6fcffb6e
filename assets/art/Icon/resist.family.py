"""The resist badges that an enemy shows once a hit was turned aside: a shield for blows, an orb for magic. The rim and
the number of bands tell how much is resisted: a half, four fifths, or all of it. The plain marks beside an enemy's bars
say what it resists at all, and a violet shield that it stands behind a magic shield."""

from lib.draw import document, flat, form, glint, stroke
from lib.palette import GOLD, PURPLE, RED, STEEL, WHITE
from lib.shapes import circle, star

SHIELD = "M0 -29Q12 -21 25 -21Q27 16 0 30Q-27 16 -25 -21Q-12 -21 0 -29Z"
BANDS = {50: (STEEL, 1), 80: (GOLD, 2), 100: (RED, 3)}


def physical(rim, bands):
    face = form(SHIELD, "#b8c7da", 4)
    marks = "".join(stroke(f"M-13 {y}H13", rim, 5) for y in (-8, 2, 12)[:bands])
    return face + marks + glint(-10, -14)


def magical(rim, bands):
    orb = form(circle(0, 0, 26), PURPLE, 4)
    ring = stroke(circle(0, 0, 19), rim, 2 + 2 * bands)
    return orb + ring + flat(star(0, 0, 10, 4, 4), WHITE, 2) + glint(-10, -12)


def marks():
    """The plain marks: the blow shield and the orb without bands, and the magic shield, violet with a star."""
    blows = form(SHIELD, "#b8c7da", 4) + glint(-10, -14)
    spells = form(circle(0, 0, 26), PURPLE, 4) + flat(star(0, 0, 11, 4.5, 4), WHITE, 2) + glint(-10, -12)
    barrier = form(SHIELD, "#c9a4f4", 4) + flat(star(0, 2, 11, 4.5, 4), GOLD, 2) + glint(-10, -14)
    return {"phys": (64, 68, blows, (32, 33)), "magic": (64, 64, spells, (32, 32)),
            "mshield": (64, 68, barrier, (32, 33))}


def generate(out):
    for name, (width, height, body, origin) in marks().items():
        out.sprite(f"Icon/resist-{name}", document(width, height, body, origin=origin, density=2))
    for band, (rim, bands) in BANDS.items():
        out.sprite(f"Icon/resist-phys-{band}", document(64, 68, physical(rim, bands), origin=(32, 33), density=2))
        out.sprite(f"Icon/resist-magic-{band}", document(64, 64, magical(rim, bands), origin=(32, 32), density=2))
