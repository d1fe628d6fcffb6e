"""The knights: every career's looks, the named knights, their rigs, portraits and action-bar icons.

A look is a career's hat and weapon with its own hair, face, skin, cloth colour and rank (trim, cape, glow).
"""

from figure import (BACK_SHOULDER, FRONT_SHOULDER, HIPS, NECK, career_pieces, colours, elements, recolour_hair,
                    swap, tone_table)
from heads import SKINS, eyes_shut, face_markup, hair_markup, in_every_skin, recolour_back_hair
from lib.draw import clip, document, fill, flat, form, glow, ground_shadow, group, rod, stroke
from lib.palette import BLUE, GOLD, GREEN, INK, ORANGE, PINK, PURPLE, RED, TEAL, WHITE, lighten, mix, shade
from lib.shapes import circle, rect, star, twinkle
from rig import Checked, Rig, pos, rot

# Career: drawing, emblem colour, how it attacks ("swing", "cast" or "shoot"), cloth colour of its drawing.
CAREERS = {
    "Soldier": ("soldier", RED, "swing"), "Mage": ("mage", PURPLE, "cast"), "Priest": ("priest", TEAL, "cast"),
    "Archer": ("archer", GREEN, "shoot"), "Paladin": ("paladin", GOLD, "swing"), "Thief": ("thief", "#5a55a0", "swing"),
    "Tramp": ("tramp", "#c47c40", "swing"), "Elf": ("elf", "#2f8056", "cast"), "Angel": ("angel", PINK, "swing"),
    "Assassin": ("thief", "#742c4b", "swing"), "Pugilist": ("soldier", ORANGE, "punch"),
}

# Each look: (rig name, model number, card portrait, action-bar icon, hair, hair colour, face, eye, skin, cloth, rank).
# rank 0 plain, 1 gold trim, 2 and a cape, 3 and a glow. Hair and face None keep the drawing's own.
LOOKS = {
    "Soldier": [
        ("knight/Soldier", 1, "warrior01", "warrior01_action", None, None, None, None, 0, None, 0),
        ("knight/Soldier2", 2, "warrior02", "warrior02_action", "crop", "#3d3550", "smile", "#6cc644", 1, RED, 1),
        ("knight/Soldier3", 3, "warrior03", "warrior03_action", "bob", "#ff8a4a", "cheer", "#c58bff", 0, GREEN, 2),
        ("hero/BraveKeith", 4, "warrior04", "warrior04_action", "spiky", "#f5c451", "brave", "#3f9fee", 0, "#3b5bc9",
          3),
    ],
    "Mage": [
        ("knight/Mage", 501, "magician01", "magician01_action", None, None, None, None, 0, None, 0),
        ("knight/Mage2", 502, "magician02", "magician02_action", "swept", "#8a4b2a", "brave", "#35c7b4", 2, BLUE, 1),
        ("knight/Mage3", 503, "magician03", "magician03_action", "long", "#e9e4f2", "smile", "#3f9fee", 0, TEAL, 2),
        ("knight/Mage4", 504, "magician04", "magician04_action", "buns", "#6b4aa8", "cheer", "#ff8fbd", 1, RED, 2),
        ("hero/MageBeca", 505, "magician05", "magician05_action", "long", "#ff5a6e", "smile", "#c58bff", 0, "#3b2f7a",
          3),
    ],
    "Priest": [
        ("knight/Priest", 701, "pastor01", "priest01_action", None, None, None, None, 0, None, 0),
        ("knight/Priest2", 702, "pastor02", "priest02_action", "long", "#f5c451", "smile", "#3f9fee", 0, None, 1),
        ("knight/Priest3", 703, "pastor03", "priest03_action", "crop", "#8a4b2a", "brave", "#6cc644", 3, None, 1),
        ("knight/Priest4", 704, "pastor04", "priest04_action", "buns", "#ffe08a", "cheer", "#35c7b4", 1, None, 2),
        ("knight/Priest5", 705, "pastor05", "priest05_action", "swept", "#e9e4f2", "smile", "#c58bff", 2, None, 2),
        ("knight/Priest6", 706, "human03", "priest06_action", "bob", "#4a7fd0", "cheer", "#ff8fbd", 0, None, 3),
    ],
    "Archer": [
        ("knight/Archer", 201, "archer01", "archer01_action", None, None, None, None, 0, None, 0),
        ("knight/Archer2", 202, "archer02", "archer02_action", "crop", "#8a4b2a", "brave", "#a0652e", 1, None, 1),
        ("knight/Archer3", 203, "archer03", "archer03_action", "long", "#ff8a4a", "smile", "#6cc644", 0, "#2f8056",
          2),
        ("knight/Archer4", 204, "archer04", "archer04_action", "swept", "#3d3550", "cheer", "#3f9fee", 3, "#c47c40",
          2),
        ("hero/AyaTheRanger", 205, "archer05", "archer05_action", "buns", "#f3e2b0", "smile", "#35c7b4", 0, "#35856a",
          3),
    ],
    "Paladin": [
        ("knight/Paladin", 801, "paladin01", "paladin01_action", None, None, None, None, 3, None, 0),
        ("knight/Paladin2", 802, "paladin02", "paladin02_action", "crop", "#8a4b2a", "smile", "#6cc644", 0, None, 1),
        ("knight/Paladin3", 803, "paladin03", "paladin03_action", "long", "#ffe08a", "cheer", "#3f9fee", 0, None, 2),
        ("knight/Paladin4", 804, "paladin04", "paladin04_action", "swept", "#3d3550", "brave", "#a0652e", 2, None,
          2),
        ("hero/KnightGuru", 805, "paladin05", "paladin05_action", "spiky", "#e9e4f2", "brave", "#35c7b4", 1, None,
          3),
    ],
    "Thief": [
        ("knight/Thief", 301, "death01", "death01_action", None, None, None, None, None, None, 0),
        ("knight/Thief2", 302, "death02", "death02_action", None, None, "smile", "#6cc644", 0, "#2f5e4d", 1),
        ("knight/Thief3", 303, "death03", "death03_action", None, None, "cheer", "#c58bff", 3, "#742c4b", 2),
        ("hero/VampireTagore", 304, "death04", "death04_action", None, None, "brave", "#ea4f45", 0, "#8a2f55", 3),
    ],
    "Tramp": [
        ("knight/Tramp", 401, "human01", "human01_action", None, None, None, None, None, None, 0),
        ("knight/Tramp2", 402, "human02", "human02_action", None, None, "smile", "#6cc644", 0, "#7d6a4a", 1),
        ("knight/Tramp3", 403, "human04", "human03_action", None, None, "cheer", "#a0652e", 3, "#4f7ab0", 2),
    ],
    "Elf": [
        ("knight/Elf", 601, "spirit01", "eif01_action", None, None, None, None, 0, None, 0),
        ("knight/Elf2", 602, "spirit02", "eif02_action", None, "#ffe08a", "brave", "#3f9fee", 1, "#6cc644", 1),
        ("knight/Elf3", 603, "spirit03", "eif03_action", "bob", "#e9e4f2", "cheer", "#35c7b4", 0, "#a262e8", 2),
        ("knight/Elf4", 604, "spirit04", "eif04_action", "long", "#ff9ec0", "smile", "#6cc644", 2, "#ff9f2e", 2),
        ("knight/Elf5", 605, "spirit05", "eif05_action", "buns", "#8a4b2a", "smile", "#c58bff", 0, "#3f9fee", 3),
    ],
    "Angel": [
        ("knight/Angel", 101, "angel01", "angel01_action", None, None, None, None, 0, None, 0),
        ("knight/Angel2", 102, "angel02", "angel02_action", None, "#ff9ec0", "cheer", "#c58bff", 0, "#ffd6e6", 1),
        ("knight/Angel3", 103, "angel03", "angel03_action", "bob", "#e9e4f2", "smile", "#35c7b4", 1, "#d6ecff", 2),
        ("knight/Angel4", 104, "angel04", "angel04_action", "buns", "#ff8a4a", "brave", "#3f9fee", 3, None, 2),
        ("knight/Angel5", 105, "angel05", "angel05_action", None, "#f3e2b0", "smile", "#ffc83d", 2, "#fff0b3", 3),
    ],
    "Assassin": [
        ("knight/Assassin", 2301, "assassin01", "assassin01_action", None, None, "brave", "#ea4f45", 0, None, 0),
        ("knight/Assassin2", 2302, "assassin02", "assassin02_action", None, None, "smile", "#6cc644", 3, "#2f5e4d",
          1),
        ("knight/Assassin3", 2303, "assassin03", "assassin03_action", None, None, "cheer", "#ffc83d", 1, "#3b2f7a",
          2),
        ("hero/AssassinBaisan", 2304, "assassin04", "assassin04_action", None, None, "brave", "#c58bff", 2, "#4a2a6e",
          3),
    ],
    "Pugilist": [
        ("knight/Pugilist", 2401, "pugilist01", "pugilist01_action", "spiky", "#3d3550", "brave", "#a0652e", 1, None,
          0),
        ("knight/Pugilist2", 2402, "pugilist02", "pugilist02_action", "crop", "#ff8a4a", "smile", "#6cc644", 0, BLUE,
          1),
        ("knight/Pugilist3", 2403, "pugilist03", "pugilist03_action", "buns", "#ff9ec0", "cheer", "#3f9fee", 2,
          GREEN, 2),
        ("hero/FighterNairo", 2404, "pugilist04", "pugilist04_action", "swept", "#ffe08a", "brave", "#ffc83d", 3,
          "#3b5bc9", 3),
    ],
}

# Boxes round each piece, in the drawings' frame: (left, top, right, bottom), and the joint that it turns about.
BOXES = {
    "aura": ((-100, -210, 100, 10), HIPS), "back": ((-96, -126, 96, 12), HIPS), "hairBack": ((-70, -112, 62, -26),
    NECK),
    "rightFoot": ((-6, -26, 34, 6), (13, 0)), "leftFoot": ((-32, -26, 8, 6)
    , (-13, 0)), "body": ((-42, -68, 42, 4), HIPS),
    "leftHand": ((-44, -62, -8, -18), BACK_SHOULDER), "head": ((-66, -146, 66, -46), NECK),
    "hat": ((-84, -204, 84, -48), NECK), "rightEquip": ((-20, -160, 120, 16), FRONT_SHOULDER),
    "rightHand": ((12, -62, 60, -24), FRONT_SHOULDER), "leftEquip": ((-66, -70, 14, 6), BACK_SHOULDER),
}
BONE_OF = {"aura": "body", "back": "body", "hairBack": "head", "rightFoot": "rightFoot", "leftFoot": "leftFoot",
           "body": "body", "leftHand": "leftHand", "head": "head", "hat": "head", "rightEquip": "rightHand",
           "rightHand": "rightHand", "leftEquip": "leftHand"}
# The colours of each career's hat that follow a look's cloth: (old, how far the new one is lightened).
HAT_CLOTH = {"Soldier": (("#ea4f45", 0),), "Archer": (("#4fa843", 0), ("#72b962", 0.2)), "Mage": (("#7d55d9", 0),),
             "Thief": (("#4d4680", 0),), "Tramp": (("#ea4f45", 0),), "Priest": (("#35c7b4", 0),),
             "Elf": (("#35c7b4", 0),), "Paladin": (("#ea4f45", 0),)}

# Bodies that some looks wear in place of their career's own: plate, tunic or robe, from the drawing that has it.
BODIES = {"plate": "soldier", "tunic": "archer", "robe": "mage"}
BODY_OF = {"knight/Soldier3": "tunic", "knight/Mage2": "tunic", "knight/Priest3": "plate", "knight/Archer4": "plate",
           "knight/Elf3": "robe", "knight/Angel4": "plate", "knight/Tramp3": "robe", "knight/Thief3": "robe",
           "knight/Assassin3": "plate", "knight/Paladin3": "robe"}
CAPE = ('<path d="M-16 -60 C-34 -52 -42 -30 -56 -14 Q-42 -4 -30 -11 Q-16 -3 10 -14 L14 -58Z" fill="{0}" '
        'stroke="#33202a" stroke-width="4"/><path d="M-28 -38 Q-32 -24 -38 -14" fill="none" stroke="{1}" '
        'stroke-width="3"/>')


# When a career's blow lands (seconds into its attack): the melee careers close in and strike late, the rest at once.
STRIKES = {"Soldier": 0.13, "Paladin": 0.33, "Thief": 0.38, "Tramp": 0.42, "Angel": 0.21}


def strike_time(career, rig_name):
    return 0.18 if rig_name.startswith("hero/") else STRIKES.get(career, 0.18)


def cloth_of(pieces):
    """The base colour of the body's cloth: the lit fill of its first form."""
    found = colours(pieces["body"])
    return found[1] if len(found) > 1 else found[0]


def assassin(pieces):
    """The thief's figure in a horned crimson hood with a skull clasp and a long curved blade."""
    hood = swap(pieces["hat"], {"#4d4680": "#6a2a4e", "#483b77": "#4a1c38", "#8b85a2": "#a86a8a", "#bb424c": "#241a2e",
                                "#ea4f45": "#3b3050", "#a43c4f": "#5b4d6e"})
    horns = (form("M-40 -136 Q-58 -164 -44 -186 Q-36 -158 -20 -142Z", "#e6dccb", 3.5)
             + form("M16 -144 Q28 -174 52 -180 Q40 -158 36 -138Z", "#e6dccb", 3.5))
    skull = flat(circle(9, -58, 5.5), "#fffaf0", 2.5) + fill(circle(7, -58, 1.5) + circle(11.5, -58, 1.5), INK)
    pieces["hat"] = horns + hood + skull
    pieces["rightEquip"] = ('<g transform="translate(45 -38) rotate(30)">' + rod("M0 -8 L0 14", "#5c3526", 6, 3)
                            + form("M-5 -10 Q-22 -50 4 -96 Q2 -60 12 -40 Q10 -20 6 -10Z", "#c9d6e6", 4)
                            + flat(rect(-13, -15, 27, 8, 3), "#a262e8", 3) + "</g>")
    return pieces


def pugilist(pieces):
    """The soldier's figure with a headband, bare fists in big gloves and no weapon."""
    band = (form("M-46 -108 Q0 -124 46 -110 L45 -98 Q0 -112 -46 -96Z", RED, 3.5)
            + form("M-44 -104 Q-62 -110 -70 -96 Q-58 -98 -52 -92 Q-60 -84 -54 -76 Q-48 -92 -42 -98Z", RED, 3))
    pieces["hat"] = band
    glove = lambda x, y: form(circle(x, y, 12), RED, 3.5) + stroke(f"M{x - 6} {y - 4}Q{x} {y - 8} {x + 6} {y - 4}",
                                                                       "#bb424c", 2.5)
    tunic = career_pieces("archer")[1]
    pieces["leftHand"], pieces["rightHand"] = tunic["leftHand"], tunic["rightHand"] + glove(46, -39)
    pieces["rightEquip"] = ""
    pieces["leftEquip"] = glove(-28, -33)
    pieces["back"] = ""
    pieces["body"] = tunic["body"]
    return pieces


def trim(pieces, rank):
    """Gold along the hem and the collar; a cape from rank 2; a glow from rank 3."""
    if rank >= 1:
        pieces["body"] += rod("M-27 -15 Q0 -6 27 -15", GOLD, 3.5, 1.8) + flat(star(0, -50, 5, 2.4), GOLD, 1.8)
    return pieces


def build_look(career, look):
    drawing, emblem, _ = CAREERS[career]
    rig_name, number, card, action, hair, hair_colour, face, eye, skin, cloth, rank = look
    defs, pieces = career_pieces(drawing)
    pieces = dict(pieces)
    if career == "Assassin":
        pieces = assassin(pieces)
    elif career == "Pugilist":
        pieces = pugilist(pieces)
    if rig_name in BODY_OF:
        pieces["body"] = career_pieces(BODIES[BODY_OF[rig_name]])[1]["body"]
    if hair:
        pieces["hair"], pieces["hairBack"] = hair_markup(hair)
    if hair_colour:
        pieces["hair"] = recolour_hair(pieces["hair"], hair_colour)
        pieces["hairBack"] = recolour_back_hair(pieces["hairBack"], hair_colour)
    if face:
        pieces["face"] = face_markup(face, eye or "#4aa8ff")
    if skin is not None:
        table = SKINS.table(pieces["head"], skin)
        for name in pieces:
            pieces[name] = swap(pieces[name], table)
    if cloth:
        table = tone_table(cloth_of(pieces), cloth)
        for name in ("body", "leftHand", "rightHand", "back"):
            pieces[name] = swap(pieces[name], table)
        for old, lift in HAT_CLOTH.get(career, ()):
            pieces["hat"] = swap(pieces["hat"], tone_table(old, lighten(cloth, lift) if lift else cloth))
    # The hair is laid on at run time from the knight's own appearance, and it has no back: a drawn back would keep
    # the look's colour under another knight's hair.
    pieces["hairBack"] = ""
    pieces = trim(pieces, rank)
    if rank >= 2 and career not in ("Angel",) and not pieces["back"]:
        accent = {"Mage": "#3b2f7a", "Elf": "#2f8056"}.get(career, "#d04849")
        pieces["back"] = CAPE.format(accent, shade(accent))
    if rank >= 2 and career == "Angel":
        pieces["hat"] += flat(twinkle(40, -150, 9), GOLD, 2)
    pieces["aura"] = glow(0, -96, 96, mix(emblem, WHITE, 0.5), 0.85) if rank >= 3 else ""
    return defs, pieces


def piece_document(defs, name, markup, density=1.5):
    (left, top, right, bottom), _ = BOXES[name]
    return document(right - left, bottom - top, defs, markup, origin=(-left, -top), density=density)


def whole(pieces, order=("aura", "back", "hairBack", "rightFoot", "leftFoot", "body", "leftHand", "head", "face",
                         "hair", "hat", "rightEquip", "rightHand", "leftEquip")):
    return "".join(pieces.get(name, "") for name in order)


def knight_rig(name, folder, attack, blinks, strike):
    rig = Rig(name)
    rig.bone("root")
    rig.bone("figure", "root")
    rig.bone("body", "figure", HIPS)
    rig.bone("head", "body", NECK, HIPS)
    rig.bone("leftHand", "body", BACK_SHOULDER, HIPS)
    rig.bone("rightHand", "body", FRONT_SHOULDER, HIPS)
    rig.bone("leftFoot", "figure", (-13, 0))
    rig.bone("rightFoot", "figure", (13, 0))
    rig.slot("shadow", "root", "Sprites/Characters/shadow", (0, 0), (0, 0))
    for slot in ("aura", "back", "hairBack", "rightFoot", "leftFoot", "body", "leftHand", "head", "hat", "rightEquip",
                 "rightHand", "leftEquip"):
        (left, top, right, bottom), pivot = BOXES[slot]
        rig.slot(slot, BONE_OF[slot], f"Sprites/{folder}/{slot}", ((left + right) / 2, (top + bottom) / 2), pivot)
    head, shut = f"Sprites/{folder}/head", f"Sprites/{folder}/head-blink"
    blink = [("slot:head", 0, {"sprite": head}), ("slot:head", 0.96, {"sprite": shut}),
             ("slot:head", 1.06, {"sprite": head})] if blinks else []
    rig.animation("idle", 1.2, [
        ("bone:body", 0, {"scale": "1"}), ("bone:body", 0.6, {"scale": "1.03 0.97", "ease": "inout"}),
        ("bone:body", 1.2, {"scale": "1", "ease": "inout"}),
        ("bone:head", 0, rot(0)), ("bone:head", 0.6, rot(-2, "inout")), ("bone:head", 1.2, rot(0, "inout")),
        ("bone:rightHand", 0, rot(0)), ("bone:rightHand", 0.6, rot(5, "inout"))
        , ("bone:rightHand", 1.2, rot(0, "inout")),
        ("bone:leftHand", 0, rot(0)), ("bone:leftHand", 0.6, rot(-4, "inout")), ("bone:leftHand", 1.2, rot(0, "inout")),
        ("slot:aura", 0, {"alpha": "0.7"}), ("slot:aura", 0.6, {"alpha": "1", "ease": "inout"}),
        ("slot:aura", 1.2, {"alpha": "0.7", "ease": "inout"}),
    ] + blink, loop=True)
    # The battle strikes at `strike` seconds into the attack and may freeze the pose there for a moment.
    wind, end = round(strike * 0.55, 3), round(strike + 0.3, 3)
    still = {**rot(0), **pos(0, 0)}
    if attack == "swing":
        keys = [("bone:rightHand", 0, rot(0)), ("bone:rightHand", wind, rot(45, "out")),
                ("bone:rightHand", strike, rot(-75, "in")), ("bone:rightHand", end, rot(0, "inout")),
                ("bone:body", 0, still), ("bone:body", wind, {**rot(6, "out"), **pos(-4, 0)}),
                ("bone:body", strike, {**rot(-10, "in"), **pos(10, 0)}), ("bone:body", end, still),
                ("bone:head", strike, rot(-6)), ("bone:head", end, rot(0))]
    elif attack == "punch":
        keys = [("bone:rightHand", 0, still), ("bone:rightHand", wind, {**rot(10, "out"), **pos(-10, 0)}),
                ("bone:rightHand", strike, {**rot(32, "in"), **pos(22, 0)}), ("bone:rightHand", end, still),
                ("bone:leftHand", wind, rot(20)), ("bone:leftHand", strike, rot(-10)), ("bone:leftHand", end, rot(0)),
                ("bone:body", 0, still), ("bone:body", wind, {**rot(5, "out"), **pos(-6, 0)}),
                ("bone:body", strike, {**rot(-8, "in"), **pos(12, 0)}), ("bone:body", end, still)]
    elif attack == "cast":
        keys = [("bone:rightHand", 0, rot(0)), ("bone:rightHand", wind, rot(25, "out")),
                ("bone:rightHand", strike, rot(-40, "in")), ("bone:rightHand", end, rot(0, "inout")),
                ("bone:body", 0, pos(0, 0)), ("bone:body", wind, {**pos(0, 8, "out"), "scale": "0.97 1.04"}),
                ("bone:body", strike, {**pos(0, 6), "scale": "1"}), ("bone:body", end, pos(0, 0, "in")),
                ("bone:leftHand", strike, rot(-30, "out")), ("bone:leftHand", end, rot(0)),
                ("slot:aura", 0, {"alpha": "0.7"}), ("slot:aura", strike, {"alpha": "1"}),
                ("slot:aura", end, {"alpha": "0.7"})]
    else:
        keys = [("bone:rightHand", 0, rot(0)), ("bone:rightHand", wind, rot(12, "out")),
                ("bone:rightHand", strike, rot(-8, "in")), ("bone:rightHand", end, rot(0, "inout")),
                ("bone:leftHand", 0, rot(0)), ("bone:leftHand", wind, rot(-40, "out")),
                ("bone:leftHand", strike, rot(10, "in")), ("bone:leftHand", end, rot(0)),
                ("bone:body", 0, pos(0, 0)), ("bone:body", wind, pos(-4, 0)),
                ("bone:body", strike, pos(-10, 0, "out")), ("bone:body", end, pos(0, 0, "inout"))]
    rig.animation("attack01", end, keys, events=[(strike, "hit")])
    rig.alias("attack", "attack01")
    rig.animation("hurt", 0.4, [
        ("bone:body", 0, {**rot(0), **pos(0, 0)}), ("bone:body", 0.08, {**rot(12, "out"), **pos(-12, 0)}),
        ("bone:body", 0.4, {**rot(0, "inout"), **pos(0, 0)}),
        ("bone:head", 0, rot(0)), ("bone:head", 0.08, rot(8, "out")), ("bone:head", 0.4, rot(0, "inout")),
        ("bone:rightHand", 0.08, rot(25)), ("bone:rightHand", 0.4, rot(0)),
        ("bone:leftHand", 0.08, rot(-25)), ("bone:leftHand", 0.4, rot(0)),
    ] + ([("slot:head", 0, {"sprite": shut}), ("slot:head", 0.3, {"sprite": head})] if blinks else []))
    rig.alias("injured", "hurt")
    rig.animation("die", 0.9, [
        ("bone:figure", 0, {**rot(0), **pos(0, 0)}), ("bone:figure", 0.15, {**rot(-8, "out"), **pos(6, 0)}),
        ("bone:figure", 0.6, {**rot(80, "in"), **pos(40, 14)})
        , ("bone:figure", 0.72, {**rot(72, "out"), **pos(44, 22)}),
        ("bone:figure", 0.9, {**rot(78, "in"), **pos(48, 16)}),
        ("bone:head", 0.6, rot(0)), ("bone:head", 0.9, rot(10, "out")),
        ("bone:rightHand", 0.3, rot(40)), ("bone:rightHand", 0.9, rot(70, "out")),
        ("bone:leftHand", 0.3, rot(-30)), ("bone:leftHand", 0.9, rot(-60, "out")),
        ("slot:shadow", 0, {"alpha": "1"}), ("slot:shadow", 0.9, {"alpha": "0.5"}),
        ("slot:aura", 0, {"alpha": "0.7"}), ("slot:aura", 0.6, {"alpha": "0"}),
    ])
    rig.alias("destory", "die")
    return rig.text()


# A bust is drawn in two layers with no head between them: what lies under the head, and the hat and hands over it.
# The game lays each knight's own face and hair between the two, so a card shows the face of the figure it stands for.
UNDER_HEAD = ("back", "hairBack", "rightFoot", "leftFoot", "body", "leftHand")
OVER_HEAD = ("hat", "rightEquip", "rightHand", "leftEquip")
CARD_FRAME = rect(-56, -56, 112, 112, 18)
STRIP_DISC = circle(0, 0, 33)


def bare_end(markup):
    """(what comes before, the rest) of a piece, split at its first element that shows bare skin: a sleeve and its
    hand."""
    tokens = elements(markup)
    first = next((index for index, token in enumerate(tokens) if SKINS.bare(token)), len(tokens))
    return "".join(tokens[:first]), "".join(tokens[first:])


def bust_layers(pieces, hands=True):
    """The markup under the head and over it. The skin under the head (the back hand, which no head or hair reaches)
    goes over it, so that the large under layer is the same for every skin and only the top has a copy in each.
    Without `hands` both hands are left out, for a frame that ends above them."""
    under, bare = "", ""
    for name in UNDER_HEAD:
        kept, skin = bare_end(pieces.get(name, ""))
        under, bare = under + kept, bare + (skin if hands else "")
    if not hands:
        pieces = {**pieces, "rightHand": bare_end(pieces["rightHand"])[0]}
    return under, bare + whole(pieces, OVER_HEAD)


def card_portrait(defs, pieces, colour):
    """The under layer of a card bust: head, hat and shoulders, lit from behind by the career's colour."""
    bust = group(bust_layers(pieces)[0], x=0, y=78, scale=0.74)
    return document(112, 112, defs, clip(CARD_FRAME, glow(0, -6, 70, mix(colour, WHITE, 0.45), 0.9), bust),
                    origin=(56, 56), density=2)


def card_top(defs, pieces):
    return document(112, 112, defs, clip(CARD_FRAME, group(bust_layers(pieces)[1], x=0, y=78, scale=0.74)),
                    origin=(56, 56), density=2)


def action_icon(defs, figure, colour, ring=True):
    """A round head for the turn-order strip."""
    head = group(figure, x=-2, y=48, scale=0.46)
    return document(72, 72, defs, form(STRIP_DISC, mix(colour, WHITE, 0.25), 0),
                    clip(STRIP_DISC, fill(circle(-8, -10, 26), WHITE, 0.25), head),
                    stroke(STRIP_DISC, INK, 4) if ring else "", origin=(36, 36), density=2)


def action_top(defs, pieces):
    # The ring hides the hands, so none is drawn: only the skin that shows (an elf's ears) needs copies.
    return document(72, 72, defs, clip(STRIP_DISC, group(bust_layers(pieces, hands=False)[1], x=-2, y=48, scale=0.46)),
                    stroke(STRIP_DISC, INK, 4), origin=(36, 36), density=2)



def generate(build):
    out = Checked(build)
    out.sprite("Characters/shadow", document(120, 34, ground_shadow(0, 0, 48), origin=(60, 17), density=1))
    for career, looks in LOOKS.items():
        for look in looks:
            defs, pieces = build_look(career, look)
            rig_name = look[0]
            folder = "Characters/" + rig_name.replace("knight/", "Knight/").replace("hero/", "Hero/")
            baked = dict(pieces)
            baked["head"] = pieces["head"] + pieces["face"] + pieces["hair"]
            for slot in BOXES:
                # The head is laid over with the knight's own face; every other piece follows the face's skin.
                if slot == "head":
                    out.sprite(f"{folder}/{slot}", piece_document(defs, slot, baked[slot]))
                else:
                    in_every_skin(out, f"{folder}/{slot}", piece_document(defs, slot, baked[slot]))
            shut = eyes_shut(pieces["face"])
            if shut != pieces["face"]:
                out.sprite(f"{folder}/head-blink", piece_document(defs, "head", pieces["head"] + shut + pieces["hair"]))
            out.file(f"rigs/{rig_name}.xml", knight_rig(rig_name, folder, CAREERS[career][2], shut != pieces["face"],
                                                              strike_time(career, rig_name)))
            colour = CAREERS[career][1]
            in_every_skin(out, look[2], card_portrait(defs, pieces, colour))
            in_every_skin(out, look[2] + "-top", card_top(defs, pieces))
            in_every_skin(out, look[3], action_icon(defs, bust_layers(pieces)[0], colour, ring=False))
            in_every_skin(out, look[3] + "-top", action_top(defs, pieces))
            if look[3] == "warrior01_action":
                # The level flag of the battle carries one whole head of its own.
                out.sprite("level-flag-head", action_icon(defs, whole({**pieces, "aura": ""}), colour))
            out.sprite(f"{folder}/whole", document(220, 220, defs, ground_shadow(0, 0, 46), whole(pieces),
                                                   origin=(110, 206)))
    out.finish()
