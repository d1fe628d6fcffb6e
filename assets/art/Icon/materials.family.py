"""Material pictures, "Material_assets/material<id>", and the mines' goods "MaterialImage/<name>". Kinds of thing
share a drawing and differ in colour; within a kind, the rarer the thing, the richer its colour and glow."""

from itemkit import aura, burst, gem, icon, sparkle
from lib.draw import fill, flat, form, glint, group, mirrored, outline, rod, stroke
from lib.palette import BLUE, GOLD, GREEN, ORANGE, PINK, PURPLE, RED, STEEL, TEAL, WHITE, darken, lighten, mix, shade
from lib.parts import read_icon
from lib.shapes import circle, ellipse, polygon, rect, star, twinkle

INK = "#33202a"


def pelt(colour, spots=None):
    hide = "M-26 -18Q-14 -28 0 -22Q14 -28 26 -18Q22 -4 28 10Q14 14 16 28Q0 22 -16 28Q-14 14 -28 10Q-22 -4 -26 -18Z"
    marks = "".join(fill(ellipse(x, y, 5, 3.5), spots) for x, y in ((-10, -8), (8, 2), (-4, 12), (12, -12))) if spots else ""
    return form(hide, colour, detail=marks) + stroke("M-14 -6Q0 0 14 -6M-12 8Q0 14 12 8", darken(colour, 0.2), 2.5)


def tooth(colour, curve):
    if curve == "tooth":
        return form("M-16 -24Q0 -30 16 -24Q20 -4 10 10L4 28L0 14L-4 28L-10 10Q-20 -4 -16 -24Z", colour) + glint(-8, -14)
    if curve == "tusk":
        return form("M-24 28Q-26 -4 -2 -22Q16 -32 28 -26Q8 -14 0 4Q-8 22 -10 28Z", colour) + stroke(
            "M-18 20Q-16 0 -2 -12", lighten(colour, 0.5), 2.5)
    if curve == "horn":
        return form("M-22 26Q-30 -10 6 -24Q20 -30 28 -28Q10 -18 4 0Q0 18 4 26Z", colour) + stroke(
            "M-16 10Q-4 12 2 8M-18 -2Q-6 0 0 -6M-10 -14Q0 -12 6 -16", darken(colour, 0.2), 2.5)
    return "".join(group(form("M-5 16Q-8 -8 6 -22Q4 -4 5 16Z", colour, 3), x=x, turn=t)
                   for x, t in ((-14, -16), (0, 0), (14, 16))) + form(rect(-22, 12, 44, 14, 6), "#9a5d33", 3)


def pearl(colour, glow_strength=0.0):
    return ((aura(colour, glow_strength) if glow_strength else "") + form(ellipse(0, 22, 22, 7), "#c9a0d8", 3)
            + form(circle(0, 0, 22), colour) + fill(circle(-8, -8, 6), "#ffffff", 0.85) + sparkle(16, -18, 5))


def flower(petal, centre, petals=6, leafy=True):
    leaves = mirrored(form("M2 20Q20 6 28 18Q16 30 2 20Z", GREEN, 3)) if leafy else ""
    rosette = "".join(group(form(ellipse(0, -13, 8, 12), petal, 3), turn=360 * i / petals, y=-4) for i in range(petals))
    return rod("M0 28V4", "#4f9f44", 4, 2.5) + leaves + rosette + form(circle(0, -4, 7), centre, 3)


def herb():
    leaves = "".join(group(form("M0 0Q-10 -14 0 -28Q10 -14 0 0Z", "#6cc644", 3), turn=t, y=18) for t in (-40, -14, 14, 40))
    return leaves + rod("M-6 26H6", "#9a5d33", 5, 2.5)


def bell(colour):
    return (rod("M0 -28Q14 -30 18 -18", "#4f9f44", 3, 2.5) + form("M-20 14Q-20 -22 0 -22Q20 -22 20 14L26 22H-26Z", colour)
            + form(circle(0, 24, 5), GOLD, 2.5))


def badge(metal, ribbon, ornament):
    stars = {"one": star(0, 6, 10, 5), "two": star(-7, 6, 7, 3.5) + star(7, 6, 7, 3.5),
             "crown": "M-11 12L-13 -2L-5 4L0 -6L5 4L13 -2L11 12Z", "wings": star(0, 6, 10, 5)}[ornament]
    wings = mirrored(form("M12 4Q30 -6 32 10Q26 18 14 14Z", WHITE, 3)) if ornament == "wings" else ""
    return (flat("M-16 -30H-2L8 -8H-6Z", ribbon, 3) + flat("M16 -30H2L-8 -8H6Z", darken(ribbon, 0.2), 3) + wings
            + form(circle(0, 8, 20), metal) + flat(stars, WHITE, 2, shade(metal)))


def wakestone(colour, step):
    path = "M0 -28L20 -10L14 22L-14 22L-20 -10Z"
    extra = (burst(colour) if step >= 8 else "") + (aura(colour, step / 10) if step >= 4 else "")
    runes = stroke("M-6 -4L0 -12L6 -4M0 -12V10", darken(colour, 0.35), 3)
    return (extra + form(ellipse(0, 24, 24, 6), "#8c7f88", 3) + form(path, colour, detail=runes)
            + (sparkle(18, -20, 6) if step >= 6 else ""))


def feather(colour, tip):
    vane = "M-20 26Q-26 -4 8 -26Q22 -32 26 -26Q22 -6 4 12Q-8 22 -20 26Z"
    return (form(vane, colour, detail=fill("M26 -26Q22 -10 12 0L20 -20Z", tip)) + stroke("M-24 30Q0 4 22 -22", darken(colour, 0.35), 3)
            + stroke("M-4 6L-12 0M4 -4L-2 -12M8 2L14 -2", darken(colour, 0.2), 2.5))


def shell(colour, ember=None):
    body = "M-28 16Q-28 -22 0 -24Q28 -22 28 16Z"
    ribs = stroke("M0 16V-20M-12 16L-8 -18M12 16L8 -18M-22 16L-18 -10M22 16L18 -10", darken(colour, 0.25), 2.5)
    return (form(body, colour, detail=ribs) + form(rect(-10, 12, 20, 12, 4), colour, 3)
            + (fill(twinkle(10, -4, 7), ember) + fill(twinkle(-12, 2, 5), ember) if ember else ""))


def spool(thread, wound=True):
    return (form(rect(-20, -26, 40, 9, 3), "#c47c40", 3) + form(rect(-20, 17, 40, 9, 3), "#c47c40", 3)
            + form(rect(-14, -18, 28, 36, 4), thread) + stroke("M-14 -8H14M-14 2H14M-14 12H14", darken(thread, 0.18), 2)
            + (rod("M14 10Q26 16 22 28", thread, 3, 2) if wound else ""))


def wool():
    lobes = "".join(circle(x, y, r) for x, y, r in ((-12, 4, 15), (12, 4, 15), (0, -8, 17), (0, 12, 14)))
    return form(lobes, "#fffaf0", 4) + stroke("M-8 -4q4 -4 8 0M4 8q4 -4 8 0", "#c8c0d8", 2.5)


def bone():
    knob = "".join(circle(x, y, 8) for x, y in ((-22, -14), (-14, -22), (22, 14), (14, 22)))
    return group(form(knob + rect(-22, -6, 44, 12, 5), "#f3ead8", 3.5), turn=-45 + 45) + glint(-14, -16, 3)


def honeycomb():
    cells = "".join(polygon(*((x + 9 * dx, y + 9 * dy) for dx, dy in
                              ((0, -1), (0.87, -0.5), (0.87, 0.5), (0, 1), (-0.87, 0.5), (-0.87, -0.5))))
                    for x, y in ((-8, -8), (8, -8), (0, 6), (-16, 6), (16, 6), (-8, 20), (8, 20)))
    return form(cells, GOLD, 3) + fill("M10 -28Q14 -16 8 -14Q2 -16 10 -28Z", "#e09129")


def mushroom_cap():
    return (form("M-30 8Q-28 -26 0 -28Q28 -26 30 8Q0 16 -30 8Z", "#ea4f45")
            + "".join(flat(circle(x, y, r), WHITE, 2) for x, y, r in ((-14, -10, 5), (6, -16, 4), (16, -2, 5)))
            + form(rect(-8, 8, 16, 18, 6), "#fbeccb", 3))


def plank(colour):
    board = "M-30 -8L18 -26L30 -14L-18 4Z"
    side = "M-18 4L30 -14V-4L-18 14Z"
    lower = group(form(board, colour, 3.5) + form(side, darken(colour, 0.2), 3.5), y=16)
    return (lower + form(board, colour, 3.5, detail=stroke("M-20 -6L16 -20M-10 -2L20 -14", darken(colour, 0.15), 2))
            + form(side, darken(colour, 0.2), 3.5) + form(ellipse(-24, -4, 3, 4), darken(colour, 0.25), 2))


def ingot(colour):
    top = "M-22 -6L-10 -16H24L12 -6Z"
    front = "M-26 16L-22 -6H12L16 16Z"
    side = "M12 -6L24 -16L28 6L16 16Z"
    return (form(front, colour, 3.5) + form(top, lighten(colour, 0.3), 3.5) + form(side, darken(colour, 0.2), 3.5)
            + glint(-14, 2, 4) + sparkle(22, -24, 5))


def rock(colour, veins=None):
    path = "M-26 18L-22 -6L-6 -22L16 -16L28 8L14 24L-12 24Z"
    return form(path, colour, detail=stroke(veins, darken(colour, 0.3), 2.5) if veins else "") + glint(-12, -10, 4)


def shard(colour, step):
    pieces = "M-4 -30L10 -8L2 26L-10 -2Z"
    extra = aura(colour, 0.4 + step * 0.15) if step else ""
    return (extra + form(pieces, colour, 3.5) + group(form(pieces, lighten(colour, 0.2), 3), x=16, y=8, scale=0.6, turn=20)
            + group(form(pieces, darken(colour, 0.1), 3), x=-16, y=10, scale=0.5, turn=-24) + sparkle(18, -22, 5))


def oathstone(colour, sign):
    tablet = "M-20 28V-14Q-20 -30 0 -30Q20 -30 20 -14V28Z"
    return (aura(colour, 0.6) + form(tablet, "#b8a9ae") + group(flat(sign, colour, 2.5, darken(colour, 0.45)), y=-2)
            + stroke("M-14 20H14", "#8c7f88", 3))


def pixie_dust():
    pouch = "M-18 -4Q-22 24 0 26Q22 24 18 -4Z"
    return (form(pouch, "#a262e8") + rod("M-16 -6Q0 -2 16 -6", GOLD, 3, 2.5)
            + "".join(fill(twinkle(x, y, r), c) for x, y, r, c in ((-10, -18, 7, "#fff0a0"), (6, -26, 6, WHITE),
                                                                     (14, -14, 5, "#ffb0e0"))))


def spark():
    return aura(GOLD, 1.2) + form(star(0, 0, 28, 12, 4), GOLD, 3.5) + fill(star(0, 0, 12, 5, 4), WHITE)


def training_post():
    return (rod("M0 30V-24", "#9a5d33", 8, 3) + rod("M-22 -6H22", "#9a5d33", 6, 3) + form(circle(0, -22, 11), "#e6c08a", 3)
            + form(rect(-12, -6, 24, 22, 6), "#e6c08a", 3) + stroke("M-12 6H12", "#9a5d33", 3))


def weight():
    return rod("M-12 -12Q-14 -30 0 -30Q14 -30 12 -12", "#6f6a7e", 6, 3) + form(
        "M-24 6Q-24 -14 0 -14Q24 -14 24 6Q24 28 0 28Q-24 28 -24 6Z", "#6f6a7e") + glint(-12, -4)


def beads():
    ring = "".join(form(circle(*p, 6), "#c47c40", 2.5) for p in
                   ((0, -24), (14, -20), (22, -8), (22, 6), (14, 16), (-14, 16), (-22, 6), (-22, -8), (-14, -20)))
    return ring + form(circle(0, 24, 7), TEAL, 2.5) + rod("M-4 30L-6 34M4 30L6 34", RED, 2, 1.5)


def seal():
    return (form(rect(-18, 0, 36, 26, 5), "#ffc83d") + form("M-10 0Q-12 -18 0 -22Q12 -18 10 0Z", "#ea4f45", 3)
            + stroke("M-8 10L-2 16M2 8L8 18M-8 20H8", "#9a5d33", 2.5) + form(ellipse(0, -22, 7, 5), "#ffc83d", 3))


def fox_mask():
    face = "M-28 -26L-10 -12H10L28 -26L24 4Q14 24 0 28Q-14 24 -24 4Z"
    return (form(face, "#fffaf0") + mirrored(fill("M10 -12L26 -24L22 -4Z", "#ff9f2e"))
            + mirrored(stroke("M6 0Q12 -4 18 0", INK, 3.5)) + fill(circle(0, 18, 4), INK))


def throwing_star():
    return group(form(star(0, 0, 30, 9, 4), STEEL) + flat(circle(0, 0, 6), "#6f6a7e", 3), turn=15)


def smoke_pellet():
    return (form(circle(-2, 6, 22), "#4a4060") + rod("M12 -12Q18 -22 14 -28", "#c47c40", 3, 2)
            + fill(twinkle(15, -29, 6), "#ffe45c") + group(fill(ellipse(0, 0, 10, 6), "#d8d0e6", 0.8), x=-14, y=-14))


def ore(colour):
    return (form("M-28 20L-22 -4L-6 -20L14 -18L28 4L20 24L-16 26Z", "#b8a9ae")
            + "".join(form(polygon((x - 6, y), (x, y - 7), (x + 6, y), (x, y + 7)), colour, 2.5)
                      for x, y in ((-10, 0), (8, -6), (4, 12))))


RUNES = {
    "sword": "M-2 10V-14L0 -17L2 -14V10ZM-8 6H8V9H-8Z",
    "wave": "M-12 -4Q-6 -10 0 -4Q6 2 12 -4V4Q6 10 0 4Q-6 -2 -12 4Z",
    "tree": "M0 -16L12 2H4L10 12H-10L-4 2H-12Z",
    "moon": "M4 -14A12 12 0 1 0 10 8A9 9 0 1 1 4 -14Z",
    "sun": star(0, -2, 13, 7, 8),
    "fist": "M-10 -10H10V6Q10 12 4 12H-4Q-10 12 -10 6Z",
    "eye": "M-13 -2Q0 -14 13 -2Q0 10 -13 -2Z",
    "crown": "M-12 8L-13 -10L-5 -3L0 -13L5 -3L13 -10L12 8Z",
}


def materials():
    pelts = {10001: pelt("#b07a4a", "#7e5232"), 10002: pelt("#7a4a32", "#4a2a1e"), 10003: pelt("#e9f4ff", "#a8c8e8"),
             10004: pelt("#ff7a45", "#c9402a"), 10005: pelt(GOLD, "#e09129")}
    teeth = {10006: tooth("#f3ead8", "tooth"), 10007: tooth("#ecdcc0", "tusk"), 10008: tooth("#fffaf0", "tusk") + sparkle(22, 10, 5),
             10009: tooth("#9a6d4a", "horn"), 10010: tooth("#e0454f", "claws")}
    pearls = {10011: pearl("#8fd14a"), 10012: pearl("#9fb56a", 0.3), 10013: pearl("#bfeaff", 0.6),
              10014: pearl("#d7c8ff", 0.9), 10015: pearl("#ffc0a0", 1.2)}
    plants = {10016: group(herb(), scale=1.25, y=-14), 10017: flower("#ff8fbd", "#ffe45c"), 10018: bell("#fffaf0"),
              10019: flower("#6a3fa0", "#ffe45c", 5), 10020: aura(GOLD, 0.7) + flower(GOLD, ORANGE, 8)}
    badges = {10021: badge("#e39a5b", GREEN, "one"), 10022: badge(STEEL, BLUE, "two"), 10023: badge(GOLD, RED, "crown"),
              10024: aura(GOLD, 0.8) + badge(GOLD, PURPLE, "wings")}
    wake_colours = ("#a9a29f", "#b8b0d8", "#9fc8e8", "#8fe3d0", "#9fe38a", "#ffe45c", "#ffc83d", "#ff9f2e",
                    "#ff8fbd", "#a262e8", "#f2466b")
    wakes = {10025 + i: wakestone(colour, i) for i, colour in enumerate(wake_colours)}
    oath_colours = {10068: (RED, "sword"), 10069: (BLUE, "wave"), 10070: (GREEN, "tree"), 10071: (PURPLE, "moon"),
                    10072: (GOLD, "sun"), 10074: (TEAL, "eye"), 10079: (ORANGE, "fist")}
    oaths = {key: oathstone(colour, RUNES[sign]) for key, (colour, sign) in oath_colours.items()}
    return {
        **pelts, **teeth, **pearls, **plants, **badges, **wakes, **oaths,
        10036: pixie_dust(), 10037: feather("#b08a62", "#7a5a3a"), 10038: feather(GOLD, "#fffaf0"),
        10039: aura(ORANGE, 0.6) + feather("#ff7a45", "#ffe45c"),
        10040: shell("#ea4f45"), 10041: shell("#5a4a5a", "#ff9f2e"), 10042: spool("#fffaf0"), 10043: wool(),
        10044: aura(GOLD, 0.5) + spool(GOLD), 10045: bone(), 10046: honeycomb(), 10047: mushroom_cap(),
        10048: plank("#f0c878"), 10049: plank("#c47c40"), 10050: plank("#e6eef6"), 10051: plank("#4a3040"),
        10052: aura(GOLD, 0.6) + plank("#ffd86a"),
        10053: ingot("#e39a5b"), 10054: ingot("#9aa1b6"), 10055: ingot("#bfeaff"), 10056: ingot("#8c72d6"),
        10057: aura(GOLD, 0.7) + ingot(GOLD),
        10058: rock("#b8b0a8", "M-14 4L-4 -4"), 10059: rock("#74c890", "M-16 6Q-4 -2 6 6M-4 16Q6 8 16 12"),
        10060: rock("#6f9fd8", "M-20 0H20M-16 10H18"), 10061: rock("#3d3552", "M-8 -12L2 0L-4 12"),
        10062: aura(ORANGE, 0.7) + rock("#ffb84a", "M-10 -6L10 8"),
        10063: shard("#d8d0e6", 0), 10064: shard("#6cc644", 1), 10065: shard("#3fc0ee", 2), 10066: shard(PURPLE, 3),
        10067: shard(GOLD, 4),
        10073: spark(), 10075: group(training_post(), scale=0.86), 10076: group(weight(), scale=0.86),
        10077: group(beads(), scale=0.86), 10078: seal(), 10080: fox_mask(),
        10081: throwing_star(), 10082: smoke_pellet(),
    }


def generate(out):
    for key, markup in materials().items():
        out.sprite(f"Material_assets/material{key}", icon(markup))
    out.sprite("MaterialImage/wood", icon(read_icon("wood")))
    out.sprite("MaterialImage/stone", icon(rock("#d8cfc4", "M-12 2L0 -6L10 4")))
    out.sprite("MaterialImage/copper", icon(ore("#e39a5b")))
