"""Faces and hair for composing a knight's head at run time: a face is the head with its features, the hair lies on it.

Both share one box centred on the head, so a hair laid at the face's centre sits where it belongs.
"""

from figure import career_pieces, recolour_hair
from heads import EYES, FACES, FEMALE, HEAD, MALE, SKINS, face_markup, hair_markup, in_every_skin
from lib.draw import document, flat, form, group, stroke
from lib.palette import GOLD
from lib.shapes import circle

BOX = (-66, -151, 66, -41)  # centred where the knights' head slot shows its sprite
HAIR_COLOURS = ("#8a4b2a", "#f5c451", "#3d3550", "#ff8a4a", "#e9e4f2", "#5c3526", "#ffe08a", "#d9483b", "#6b4aa8",
                "#4a7fd0", "#c7ee8a", "#ff9ec0", "#f3e2b0", "#35856a", "#b07a4a", "#2b2035", "#ffb347", "#9aa0b8")
ANGEL = ("#ffe08a", "#f3e2b0", "#ff9ec0", "#e9e4f2", "#f5c451")
ELF = ("#c7ee8a", "#ffe08a", "#e9e4f2", "#ff9ec0", "#9ff0c8")
VAMPIRE = ("#f4f0fa", "#1f1a2e", "#8a2f55", "#b7bccf", "#463f86")
FEATHER = "M0 0 Q-4 -16 6 -28 Q12 -14 0 0Z"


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
        # Shut eyes show no colour, so a smiling face with its eyes shut counts once per skin.
        key = look[:2] + ((None,) if FACES[look[1]] == "cheer" else look[2:])
        if key not in seen:
            seen.add(key)
            chosen.append(look)
        if len(chosen) == 37:
            break
    return chosen


def generate(out):
    # Which skin each face has, so that the game can dress the rest of a knight in it.
    table = ["index,skin"]
    for number, (skin, kind, eye) in enumerate(faces(), 1):
        out.sprite(f"AnimationImage/face/face{number:02d}", picture(head_with_face(skin, FACES[kind], EYES[eye])))
        table.append(f"{number},{skin}")
    out.file("Data/faceSkins.csv", "\n".join(table) + "\n")
    hair = lambda path, svg: in_every_skin(out, path, svg)  # the elves' ears are skin
    for family, shapes, tones in (("maleHead", MALE, HAIR_COLOURS), ("femaleHead", FEMALE, HAIR_COLOURS[:13])):
        for number, (shape, colour) in enumerate(((s, c) for c in tones for s in shapes), 1):
            hair(f"AnimationImage/{family}/a{number}", picture(recolour_hair(hair_markup(shape)[0], colour)))
    elf = career_pieces("elf")[1]
    elf_ears = elf["head"].split('<path d="M0 -128')[0] + elf["hat"][:elf["hat"].index('<path d="M-44 -112')]
    for number, colour in enumerate(ANGEL, 1):
        feather = group(form(FEATHER, "#fffaf0", 3), x=38, y=-112, turn=30) + flat(circle(38, -112, 4), GOLD, 2)
        hair(f"AnimationImage/angelHead/a{number}", picture(recolour_hair(hair_markup("long")[0], colour) + feather))
    for number, colour in enumerate(ELF, 1):
        hair(f"AnimationImage/elfHead/a{number}", picture(elf_ears + recolour_hair(hair_markup("long")[0], colour)))
    for number, colour in enumerate(VAMPIRE, 1):
        streak = stroke("M-20 -128 Q-8 -116 -4 -102", "#ea4f45" if colour != "#8a2f55" else "#fffaf0", 4)
        hair(f"AnimationImage/vampireHead/a{number}", picture(recolour_hair(hair_markup("spiky")[0], colour) + streak))
