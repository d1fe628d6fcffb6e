"""Faces and hair for composing a knight's head at run time: a face is the head with its features, the hair lies on it.

Both share one box centred on the head, so a hair laid at the face's centre sits where it belongs.
"""

from figure import career_pieces, recolour_hair
from heads import EYES, FACES, FEMALE, HEAD, MALE, SKINS, face_markup, hair_markup
from lib.draw import document

BOX = (-66, -150, 66, -40)
HAIR_COLOURS = ("#8a4b2a", "#f5c451", "#3d3550", "#ff8a4a", "#e9e4f2", "#5c3526", "#ffe08a", "#d9483b", "#6b4aa8",
                "#4a7fd0", "#c7ee8a", "#ff9ec0", "#f3e2b0", "#35856a", "#b07a4a", "#2b2035", "#ffb347", "#9aa0b8")
ANGEL = ("#ffe08a", "#f3e2b0", "#ff9ec0", "#e9e4f2", "#f5c451")
ELF = ("#c7ee8a", "#ffe08a", "#e9e4f2", "#ff9ec0", "#9ff0c8")
VAMPIRE = ("#e9e4f2", "#2b2035", "#742c4b", "#9aa0b8", "#5a55a0")


def picture(markup):
    left, top, right, bottom = BOX
    return document(right - left, bottom - top, markup, origin=(-left, -top), density=2)


def head_with_face(skin, kind, eye):
    base, dark = SKINS.tones[skin]
    head = (f'<path d="{HEAD}" fill="{dark}"/><ellipse cx="-1" cy="-91" rx="40" ry="31.5" fill="{base}"/>'
            f'<path d="{HEAD}" fill="none" stroke="#33202a" stroke-width="4.5"/>')
    return head + face_markup(kind, eye, base)


def faces():
    """Thirty-seven faces: every feature, eye colour and skin spread over the numbers."""
    chosen, seen = [], set()
    for index in range(200):
        look = (index % len(SKINS.tones), index % len(FACES), index * 3 % len(EYES))
        if look not in seen:
            seen.add(look)
            chosen.append(look)
        if len(chosen) == 37:
            break
    return chosen


def generate(out):
    for number, (skin, kind, eye) in enumerate(faces(), 1):
        out.sprite(f"AnimationImage/face/face{number:02d}", picture(head_with_face(skin, FACES[kind], EYES[eye])))
    for family, shapes, tones in (("maleHead", MALE, HAIR_COLOURS), ("femaleHead", FEMALE, HAIR_COLOURS[:13])):
        for number, (shape, colour) in enumerate(((s, c) for c in tones for s in shapes), 1):
            out.sprite(f"AnimationImage/{family}/a{number}", picture(recolour_hair(hair_markup(shape)[0], colour)))
    elf = career_pieces("elf")[1]
    elf_ears = elf["head"].split('<path d="M0 -128')[0] + elf["hat"][:elf["hat"].index('<path d="M-44 -112')]
    for number, colour in enumerate(ANGEL, 1):
        out.sprite(f"AnimationImage/angelHead/a{number}", picture(recolour_hair(hair_markup("long")[0], colour)))
    for number, colour in enumerate(ELF, 1):
        out.sprite(f"AnimationImage/elfHead/a{number}",
                   picture(elf_ears + recolour_hair(hair_markup("long")[0], colour)))
    for number, colour in enumerate(VAMPIRE, 1):
        out.sprite(f"AnimationImage/vampireHead/a{number}", picture(recolour_hair(hair_markup("spiky")[0], colour)))
