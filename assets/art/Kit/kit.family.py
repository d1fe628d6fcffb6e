"""The widgets that panels are built from, and the frames that show a rarity."""

from lib.draw import clip, document, fill, flat, form, glow, gradient, ground_shadow, group, outline, rays, rod, stroke
from lib.palette import (BLUE, GOLD, GREEN, GREY, INK, INSET, ORANGE, PARCHMENT, PURPLE, RARITIES, RED, STEEL, TEAL,
                         WALNUT, WELL, WHITE, darken, highlight, lighten, shade)
from lib.parts import read_icon, read_part
from lib.shapes import circle, ellipse, polar, rect, twinkle

COLOURS = {"green": GREEN, "blue": BLUE, "orange": ORANGE, "red": RED, "purple": PURPLE, "teal": TEAL, "gold": GOLD,
           "grey": GREY}
PURE_WHITE = "#ffffff"
WOOD = gradient("#84492b", "#5c3526")
BRASS = gradient("#ffdc7e", "#e09129")
CORNER = "M-4 14Q-4 -4 14 -4L50 -4Q52 12 36 14Q18 14 14 36Q12 52 -4 50Z"
# name: (width, height, corner radius, paint, rim)
BOXES = {
    "inset": (72, 72, 16, INSET, None), "well": (72, 72, 16, WELL, "#4a3a55"), "pill": (120, 48, 20, WELL, "#3d3048"),
    "plate": (140, 52, 14, WOOD, GOLD), "plate-locked": (140, 52, 14, gradient("#7d7488", "#5f566e"), "#b5aebd"),
    "box": (120, 120, 20, gradient(PARCHMENT, "#f5dfb2"), "#c47c40"), "input": (160, 64, 14, WHITE, INSET),
    "row": (160, 96, 16, gradient(WHITE, PARCHMENT), INSET), "row-dark": (160, 96, 16, WOOD, "#a26a41"),
    "row-selected": (160, 96, 16, gradient("#fff3c8", "#ffdc7e"), ORANGE),
    "row-locked": (160, 96, 16, gradient("#d5ccc6", "#b8adb0"), GREY), "bubble": (120, 80, 18, WHITE, WHITE),
    "chip-on": (120, 64, 16, BRASS, "#fff3c8"), "chip-off": (120, 64, 16, gradient("#a26a41", "#7e4a40"), "#bd9470"),
}


def sheen(colour):
    return gradient(lighten(colour, 0.25), colour, darken(colour, 0.2))


def box(width, height, radius, paint, rim):
    edge = rect(3, 3, width - 6, height - 6, radius)
    trim = stroke(rect(6.5, 6.5, width - 13, height - 13, radius - 3), rim, 2.5) + outline(edge, 3.5) if rim else ""
    return document(width, height, fill(edge, paint), trim, slices=radius + 4)


def button(colour, width):
    edge = rect(4, 4, width - 8, 72, 18)
    return document(width, 84, fill(rect(4, 8, width - 8, 72, 18), INK, 0.3), fill(edge, darken(colour, 0.35)),
                    fill(rect(4, 4, width - 8, 63, 18), gradient(lighten(colour, 0.22), colour, darken(colour, 0.06))),
                    fill(rect(11, 10, width - 22, 25, 12), PURE_WHITE, 0.24),
                    stroke("M15 21Q16 14 25 13", PURE_WHITE, 4, 0.85), outline(edge), slices=(28, 28, 28, 32))


def ribbon(colour):
    markup = read_part("Kit/ribbon")
    tones = {"#ee6e61": lighten(colour, 0.18), RED: colour, "#d24848": darken(colour, 0.14),
             "#be434b": darken(colour, 0.25), "#813254": darken(colour, 0.6)}
    for old, new in tones.items():
        markup = markup.replace(old, new)
    return document(460, 108, markup, slices=(110, 0, 110, 0))


def wooden_bar(paint, trims):
    grain = stroke("M0 42H720M0 80H720M150 42V80M560 42V80M350 0V42M420 80V120", INK, 2, 0.18)
    return document(720, 120, fill(rect(0, 0, 720, 120), paint), grain if paint == WOOD else "",
                    *(flat(rect(-6, y, 732, 9), BRASS) for y in trims), slices=(0, 16, 0, 16))


def frame(rarity, width, height, backed, band=0):
    """A border whose ornament grows with the rarity: studs, a jewel, gold corners, a gold rim. A band is a dark strip
    across the foot of the inside, where a card writes its name."""
    colour = RARITIES[rarity - 1]
    edge = rect(9, 9, width - 18, height - 18, 12)
    pieces = [backing(rarity, width, height)] if backed else []
    if band:
        top = height - 9 - band
        pieces += [clip(edge, fill(rect(9, top, width - 18, band + 9), darken(colour, 0.62)),
                        stroke(f"M9 {top}H{width - 9}", INK, 2.5), stroke(f"M12 {top + 3}H{width - 12}", PURE_WHITE,
                                                                            1.5, 0.25))]
    pieces += [rod(edge, sheen(colour), 7, 3), stroke(edge, GOLD if rarity >= 5 else highlight(colour), 2)]
    for turn, (x, y) in enumerate(((5, 5), (width - 5, 5), (width - 5, height - 5), (5, height - 5))):
        if rarity >= 4:
            pieces.append(group(form(CORNER, GOLD, 5), flat(circle(10, 10, 6), RED), x=x, y=y, turn=90 * turn, scale=0.45))
        elif rarity >= 2:
            pieces.append(group(form(circle(6, 6, 4.5), STEEL, 2.5), x=x, y=y, turn=90 * turn))
    if rarity >= 3:
        pieces.append(form(f"M{width / 2} 2l8 8l-8 8l-8 -8Z", highlight(colour), 2.5))
    return document(width, height, *pieces)


def backing(rarity, width, height):
    colour, inside = RARITIES[rarity - 1], rect(8, 8, width - 16, height - 16, 12)
    light = width / 2, height * 0.47, width * 0.5
    return clip(inside, fill(inside, gradient(shade(colour), lighten(colour, 0.35), lighten(colour, 0.6))),
                glow(*light), rays(*light) if rarity >= 4 else "")


def draw_widgets(out):
    for name, style in BOXES.items():
        out.sprite(f"Kit/{name}", box(*style))
    for name in ("purple", "teal", "gold"):
        out.sprite(f"Kit/button-{name}", button(COLOURS[name], 184))
    for name, colour in COLOURS.items():
        out.sprite(f"Kit/square-{name}", button(colour, 80))
        out.sprite(f"Kit/ribbon-{name}", ribbon(colour))
        out.sprite(f"Kit/badge-{name}", box(56, 36, 12, sheen(colour), colour))
        out.sprite(f"Kit/bar-fill-{name}", document(204, 24, fill(rect(4, 4, 196, 16, 8), sheen(colour)),
                                                    fill(rect(9, 6, 186, 4, 2), PURE_WHITE, 0.45), slices=(12, 0, 12, 0)))
        out.sprite(f"Kit/medallion-{name}", document(
            88, 92, fill(circle(44, 48, 39), INK, 0.3), form(circle(44, 44, 39), GOLD),
            flat(circle(44, 44, 32), sheen(colour)), density=2))
        out.sprite(f"Kit/slot-{name}", document(
            124, 124, flat(rect(3, 3, 118, 118, 20), sheen(GREY) if name == "grey" else BRASS, 4),
            flat(rect(11, 11, 102, 102, 13), "#5b4d6b" if name == "grey" else sheen(colour)),
            "" if name == "grey" else rays(62, 62, 52, opacity=0.7)))
    for name, colour in (("selection", "#ffe98a"), ("selection-green", GREEN)):
        out.sprite(f"Kit/{name}", document(96, 96, rod(rect(6, 6, 84, 84, 18), colour, 5, 2.5), slices=28))
    for name, colour, x in (("on", GREEN, 78), ("off", "#5f566e", 26)):
        out.sprite(f"Kit/toggle-{name}", document(104, 52, flat(rect(3, 5, 98, 42, 21), sheen(colour), 4),
                                                  form(circle(x, 26, 22), WHITE)))
    out.sprite("Kit/checkbox", box(52, 52, 10, WHITE, INSET))
    out.sprite("Kit/top-bar", wooden_bar(WOOD, [109]))
    out.sprite("Kit/bottom-bar", wooden_bar(WOOD, [2]))
    out.sprite("Kit/strip", wooden_bar(WELL, [2, 109]))
    out.sprite("Kit/white", document(8, 8, fill(rect(0, 0, 8, 8), PURE_WHITE)))
    out.sprite("Kit/rounded", box(48, 48, 16, PURE_WHITE, None))
    centred = {
        "bubble-tail": (40, fill("M-14 -14L0 10L14 -14Z", WHITE) + outline("M-12 -9L0 10L12 -9", 3.5)),
        "disc": (128, fill(circle(0, 0, 63), PURE_WHITE)), "glow": (200, glow(0, 0, 100, PURE_WHITE, 1)),
        "rays": (400, rays(0, 0, 200, PURE_WHITE, 0.9)), "sparkle": (48, fill(twinkle(0, 0, 23), PURE_WHITE)),
        "shadow": (120, ground_shadow(0, 0, 58)), "ring": (140, stroke(ellipse(0, 0, 64, 19), "#fff3b0", 4)),
        "spinner": (72, "".join(group(flat(circle(*polar(0, 0, 25, 45 * i), 3.5 + i / 2), GOLD, 2), opacity=0.3 + i / 10)
                                for i in range(8))),
        "arrow": (104, form("M-16 -44H16V0H38L0 44L-38 0H-16Z", GOLD, 5) + stroke("M-8 -35V-6", WHITE, 4, 0.8)),
        "hand": (112, form("M-22 6V-40Q-12 -56 -2 -40V-16Q8 -24 13 -12Q23 -18 27 -6Q40 -10 39 6Q39 24 28 36H-12"
                           "Q-28 24 -41 4Q-36 -10 -22 6Z", WHITE, 4.5, lit=0.92) + outline("M-2 -16V-2M13 -12V0M27 -6V3", 3)
                 + form(rect(-17, 34, 50, 16, 6), BLUE)),
    }
    for name, (side, markup) in centred.items():
        out.sprite(f"Kit/{name}", document(side, side, markup, origin=(side / 2, side / 2)))


def draw_frames(out):
    sizes = {"card": (112, 112, False), "item": (112, 112, False), "battle": (112, 112, False), "big": (180, 228, True),
             "manage": (148, 190, True, 52), "detail": (260, 300, True)}
    for rarity in range(1, len(RARITIES) + 1):
        out.sprite(f"Frame/back{rarity}", document(112, 112, backing(rarity, 112, 112)))
        for name, size in sizes.items():
            out.sprite(f"Frame/{name}{rarity}", frame(rarity, *size))
    socket = flat(rect(6, 6, 100, 100, 14), gradient("#cdae7c", INSET, INSET), 3, "#b08c5e")
    out.sprite("propsFrameEmpty", document(112, 112, socket))
    out.sprite("empty", document(8, 8))
    out.sprite("Frame/bag", document(112, 112, rod(rect(9, 9, 94, 94, 12), "#c47c40", 5, 2.5, WALNUT)))
    out.sprite("Frame/store0", frame(3, 112, 112, True))
    out.sprite("Frame/store1", frame(2, 112, 112, True))
    faded = '<filter id="faded"><feColorMatrix values="0 0 0 0 .42 0 0 0 0 .27 0 0 0 0 .2 0 0 0 .45 0"/></filter>'
    for name, icon in (("equip03", "sword"), ("equip04", "gem"), ("equip05", "armour")):
        out.sprite(name, document(72, 72, faded, f'<g filter="url(#faded)">{read_icon(icon)}</g>', origin=(36, 36)))


def generate(out):
    draw_widgets(out)
    draw_frames(out)
