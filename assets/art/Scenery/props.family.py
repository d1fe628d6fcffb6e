"""The big battle button, treasure chests and the town's chickens."""

from lib.draw import document, fill, flat, form, glow, gradient, ground_shadow, group, mirrored, outline, rod, stroke
from lib.masonry import block, emblem
from lib.palette import BLUE, GOLD, INK, LAMPLIGHT, OAK, ORANGE, PINK, PURPLE, RED, STEEL, SUNLIGHT, WHITE, darken
from lib.shapes import circle, ellipse, rect, twinkle

CHESTS = {"wood": (OAK, "#8f9ac0"), "silver": (BLUE, STEEL), "gold": (RED, GOLD), "magic": (PURPLE, GOLD)}
CHICKENS = {"white": WHITE, "brown": "#d98a4a", "black": "#6b6484", "gold": GOLD, "pink": "#ffb4d0"}


def battle_button():
    rim, face = rect(4, 4, 364, 118, 32), rect(14, 14, 344, 98, 23)
    return document(372, 132, fill(rect(4, 10, 364, 118, 32), INK, 0.3),
                    flat(rim, gradient("#ffe27a", GOLD, "#e09129"), 4.5),
                    fill(face, "#a43c4f"), fill(rect(14, 14, 344, 88, 23), gradient("#ef7567", RED, "#df4c46")),
                    fill(rect(22, 20, 328, 36, 16), WHITE, 0.24), stroke("M26 34Q27 25 38 24", WHITE, 4, 0.85),
                    outline(face),
                    fill(twinkle(346, 22, 14), WHITE), slices=(48, 58, 48, 42))


def chest(wood, metal, is_open):
    def straps(top, height):
        return mirrored(form(rect(40, top, 18, height), metal, 3), fill(circle(49, top + height / 2, 3),
                                                                        darken(metal, 0.5)))

    box = form(block(0, 0, 152, 66, 8), wood, 4.5, lit=0.92, detail=stroke("M-76 -42H76M-76 -22H76", darken(wood, 0.4),
                                                                           2.5) + straps(-66, 66))
    lip = form(rect(-80, -72, 160, 14, 5), metal, 3.5, lit=0.95)
    lock = form("M-16 -78H16V-52Q0 -32 -16 -52Z", metal, 3.5) + fill(circle(0, -63, 5), INK) + stroke("M0 -62V-52",
                                                                                                      INK, 4)
    if not is_open:
        lid = form("M-76 -66Q-80 -126 -42 -126H42Q80 -126 76 -66Z", wood, 4.5, lit=0.92,
                   detail=stroke("M-76 -98H76", darken(wood, 0.4), 2.5) + straps(-128, 62))
        return ground_shadow(4, 0, 96) + box + lid + stroke("M-30 -115H0", WHITE, 4, 0.6) + lip + lock
    lid = form("M-72 -70L-82 -140Q-80 -160 -56 -160H56Q80 -160 82 -140L72 -70Z", metal,
               4.5) + flat("M-60 -70L-68 -146H68L60 -70Z", darken(wood, 0.5))
    coins = "".join(emblem("coin", x, y, 0.56) for x, y in ((-14, -104), (18, -102), (-38, -88), (42, -86), (-54, -76),
                                                            (-12, -78), (56, -74)))
    return (ground_shadow(4, 0, 96) + lid + glow(0, -96, 98, LAMPLIGHT, 1) + coins + emblem("gem", 18, -84, 0.62) + box
            + lip + group(lock, y=8) + fill(twinkle(-52, -128, 13) + twinkle(50, -138, 10), SUNLIGHT))


def chicken(colour, is_pecking):
    head = (form("M-8 -8Q-12 -22 -3 -17Q1 -25 5 -16Q14 -18 8 -6Z", RED, 2) + flat("M8 -4L19 1L8 5Z", ORANGE, 2)
            + form(circle(0, 0, 11), colour, 2.5) + fill(circle(4, -2, 2), INK) + fill(ellipse(1, 4, 3, 2), PINK))
    body = form("M-24 -38Q-14 -36 -10 -29Q4 -34 14 -28Q22 -8 0 -7Q-26 -8 -24 -38Z", colour,
                2.5) + stroke("M-11 -21Q-4 -11 5 -20", darken(colour, 0.5), 2)
    pose = group(head, x=18, y=-17, turn=55) if is_pecking else group(head, x=10, y=-35)
    return ground_shadow(0, 0, 20) + rod("M-5 -8V-1h4M5 -8V-1h4", ORANGE, 1.5, 1.2) + body + pose


def generate(out):
    out.sprite("Kit/button-battle", battle_button())
    for name, (wood, metal) in CHESTS.items():
        for suffix, is_open in (("", False), ("-open", True)):
            out.sprite(f"Chest/{name}{suffix}", document(220, 224, chest(wood, metal, is_open), origin=(110, 196),
                                                         density=1.5))
    for name, colour in CHICKENS.items():
        for suffix, is_pecking in (("", False), ("-peck", True)):
            out.sprite(f"Chicken/{name}{suffix}", document(72, 68, chicken(colour, is_pecking), origin=(34, 60)))
