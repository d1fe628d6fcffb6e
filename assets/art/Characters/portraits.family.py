"""The people who are not fighters: the dialogue speakers, the lord and lady of the kingdom and the council's three.

They are built from the knights' pieces, so they stand in the same world.
"""

import pathlib
import runpy

from figure import career_pieces, recolour_hair, swap, tone_table
from heads import SKINS, eyes_shut, face_markup, hair_markup, recolour_back_hair
from lib.draw import clip, document, flat, form, glow, ground_shadow, group, stroke
from lib.palette import GOLD, INK, shade
from lib.parts import read_icon
from lib.shapes import circle, rect

KNIGHTS = runpy.run_path(str(pathlib.Path(__file__).with_name("knights.family.py")))
whole, cloth_of = KNIGHTS["whole"], KNIGHTS["cloth_of"]

CROWN = "M-26 0L-30 -30L-13 -15L0 -36L13 -15L30 -30L26 0Z"
HORNED_CROWN = "M-30 0L-44 -40L-16 -16L0 -34L16 -16L44 -40L30 0Z"
BEARD = "M-30 -66 Q-34 -38 -8 -28 Q6 -22 20 -30 Q40 -42 38 -66 Q28 -60 18 -62 Q12 -56 6 -62 Q-14 -60 -30 -66Z"


def crown(path, metal=GOLD, jewel="#ea4f45", y=-128):
    return group(form(path, metal, 3.5) + flat(circle(0, -10, 5), jewel, 2.5), x=4, y=y)


def beard(colour):
    return form(BEARD, colour, 4) + stroke("M-4 -44 Q4 -38 12 -44", shade(colour), 3)


def person(career, hair=None, hair_colour=None, face="smile", eye="#4aa8ff", skin=0, cloth=None, hat=None,
           weapon=None, cape=None, extra="", aura=None, paint=None):
    defs, pieces = career_pieces(career)
    pieces = dict(pieces)
    if hair:
        pieces["hair"], pieces["hairBack"] = hair_markup(hair)
    if hair_colour:
        pieces["hair"] = recolour_hair(pieces["hair"], hair_colour)
        pieces["hairBack"] = recolour_back_hair(pieces["hairBack"], hair_colour)
    pieces["face"] = face_markup(face, eye)
    table = SKINS.table(pieces["head"], skin)
    for name in pieces:
        pieces[name] = swap(pieces[name], table)
    if cloth:
        table = tone_table(cloth_of(pieces), cloth)
        for name in ("body", "leftHand", "rightHand"):
            pieces[name] = swap(pieces[name], table)
    if paint:
        for name in ("head", "body", "leftHand", "rightHand", "hair", "face"):
            pieces[name] = swap(pieces[name], paint)
    if hat is not None:
        pieces["hat"] = hat
    if weapon is not None:
        pieces["rightEquip"], pieces["leftEquip"] = weapon, ""
    if cape:
        pieces["back"] = KNIGHTS["CAPE"].format(cape, shade(cape))
    pieces["hat"] += extra
    pieces["aura"] = glow(0, -96, 100, aura, 0.9) if aura else ""
    return defs, pieces


def scroll():
    return group(read_icon("scroll"), x=50, y=-40, scale=0.6)


PEOPLE = {
    # The guide who speaks most: an old royal adviser.
    "speaker1": dict(career="mage", hair="crop", hair_colour="#e9e4f2", cloth="#3f9fee", weapon=scroll(),
                     extra=beard("#f4f0fa"), face="smile", eye="#3f9fee"),
    "speaker2": dict(career="priest", hair="long", hair_colour="#ffe08a", cloth="#ff8fbd", hat=crown(CROWN),
                     weapon="", face="smile", eye="#3f9fee"),
    "speaker3": dict(career="soldier", face="brave", eye="#6cc644", skin=1, cape="#d04849"),
    "speaker4": dict(career="angel", hair="long", hair_colour="#f4f0fa", extra=beard("#f4f0fa"), face="smile",
                     eye="#ffc83d", aura="#fff3a0", weapon=""),
    "speaker5": dict(career="paladin", face="brave", eye="#ea4f45", skin=0, hair="spiky", hair_colour="#2b2035",
                     paint={"#ffd9b3": "#d8cce8", "#f0b898": "#b3a5cc", "#fffaf0": "#4a4060", "#cabfc9": "#2b2035",
                            "#ffc83d": "#a262e8", "#e09129": "#7d4bb8", "#cc6c1c": "#5b3f8a"},
                     hat=crown(HORNED_CROWN, "#5b4d6e", "#ea4f45", -126), cape="#2b2035", aura="#a262e8"),
    "lord-man": dict(career="soldier", hair="spiky", hair_colour="#8a4b2a", face="brave", eye="#3f9fee",
                     hat=crown(CROWN), cape="#d04849", weapon=""),
    "lord-woman": dict(career="mage", hair="long", hair_colour="#ff8a4a", face="smile", eye="#6cc644",
                       hat=crown(CROWN, jewel="#3f9fee"), cape="#3b5bc9", weapon=""),
    "npc1": dict(career="tramp", face="smile", eye="#a0652e", skin=1, cloth="#6cc644", weapon=scroll(),
                 hat=form("M-46 -104 Q-44 -140 0 -142 Q44 -140 46 -104 Q0 -118 -46 -104Z", "#9a5d33", 4)
                 + flat("M-48 -106 Q0 -122 56 -104 L54 -96 Q0 -112 -48 -98Z", "#5c3526", 3)),
    "npc2": dict(career="priest", hair="buns", hair_colour="#3d3550", face="cheer", eye="#c58bff", skin=2,
                 cloth="#a262e8", hat="", weapon=scroll()),
    "npc3": dict(career="mage", hair="swept", hair_colour="#f5c451", face="brave", eye="#35c7b4", skin=3,
                 cloth="#ff9f2e", hat=form("M-40 -112 Q-36 -150 8 -150 Q48 -146 44 -110 Q0 -124 -40 -112Z",
                                          "#ea4f45", 4) + flat(circle(8, -152, 7), GOLD, 3), weapon=scroll()),
}


# Tall headwear would run off the top: those busts are drawn a little smaller and lower.
BUST_PLACE = {"speaker1": (1.72, 188), "speaker2": (1.84, 172), "speaker5": (1.8, 178)}


def bust(defs, pieces, place=(1.9, 160)):
    """A half figure for the dialogue box, 300 square, the head in the upper middle."""
    frame = rect(-150, -150, 300, 300, 24)
    size, drop = place
    body = group(whole({**pieces, "rightEquip": "", "leftEquip": ""}), x=-6, y=drop, scale=size)
    return document(300, 300, defs, clip(frame, body), origin=(150, 150), density=1.5)


def generate(out):
    for name, look in PEOPLE.items():
        defs, pieces = person(**look)
        if name.startswith("npc"):
            out.sprite(f"Portrait/{name}", document(220, 220, defs, ground_shadow(0, 0, 46), whole(pieces),
                                                    origin=(110, 206), density=1.5))
            continue
        place = BUST_PLACE.get(name, (1.9, 160))
        out.sprite(f"Portrait/{name}", bust(defs, pieces, place))
        if name.startswith("speaker"):
            shut = {**pieces, "face": eyes_shut(pieces["face"])}
            out.sprite(f"Portrait/{name}-blink", bust(defs, shut, place))
