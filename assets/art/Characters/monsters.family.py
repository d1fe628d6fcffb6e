"""The monsters of the five lands: body x colour x prop, tinted for each land, with rigs and turn icons.

Drawn in board units with the feet at (0, 0), y down, facing left.
"""

from figure import PARTS, read_drawing, swap
from lib.draw import clip, document, fill, flat, form, glint, glow, ground_shadow, group, mirrored, rod, stroke
from lib.palette import GOLD, INK, STEEL, WHITE, darken, lighten, mix, shade
from lib.shapes import circle, ellipse, polygon, rect, star
from rig import Checked, Rig, pos, rot

LANDS = {
    # land: (skin colours of the seven kinds, accent, eye, leaf/crystal colour, dragon number)
    "Forest": {"slime": "#35c7b4", "mushroom": "#ea4f45", "imp": "#6cc644", "golem": "#9aa58a", "bat": "#8a63d2",
               "ghost": "#bfe8a0", "owl": "#b07a4a", "accent": "#6cc644", "eye": "#ffe45c", "wood": "#8b5a47",
               "crown": "#6cc644", "dragon": "#4fa843", "number": "03", "stem": "#f7e3c0"},
    "Glacier": {"slime": "#8fd8ff", "mushroom": "#3f9fee", "imp": "#e6f2ff", "golem": "#a9d3e6", "bat": "#6f8fd8",
                "ghost": "#f2fbff", "owl": "#e9eef5", "accent": "#bfeaff", "eye": "#7fe8ff", "wood": "#7b8fb0",
                "crown": "#d6f3ff", "dragon": "#6fc3f0", "number": "02", "stem": "#eef6ff"},
    "Lava": {"slime": "#ff9f2e", "mushroom": "#3b3050", "imp": "#ea4f45", "golem": "#5b4d6e", "bat": "#c0392b",
             "ghost": "#ffb347", "owl": "#d9483b", "accent": "#ff7a2e", "eye": "#fff08a", "wood": "#4a3848",
             "crown": "#ffb347", "dragon": "#d9483b", "number": "01", "stem": "#ffd9a0"},
    "UnderWorld": {"slime": "#a262e8", "mushroom": "#6b3fa0", "imp": "#5a55a0", "golem": "#4a4060", "bat": "#3b3050",
                   "ghost": "#b8a3e8", "owl": "#4d4680", "accent": "#35c7b4", "eye": "#9ff0c8", "wood": "#4d3b5e",
                   "crown": "#35c7b4", "dragon": "#5a3f8a", "number": "04", "stem": "#d8cce8"},
    "Heaven": {"slime": "#ffd966", "mushroom": "#ff8fbd", "imp": "#fff3d6", "golem": "#e6dccb", "bat": "#ffb4d0",
               "ghost": "#ffffff", "owl": "#fffaf0", "accent": "#ffc83d", "eye": "#3f9fee", "wood": "#d9b278",
               "crown": "#ffe08a", "dragon": "#ffc83d", "number": "05", "stem": "#fffaf0"},
}
# Portrait name, kind, attack style; the first seven are the land's monsters, then the mini boss, the large boss and
# the final boss.
ROSTER = (("monster1", "slime", "melee"), ("monster2", "mushroom", "melee"), ("magic1", "bat", "cast"),
          ("monster3", "imp", "melee"), ("magic2", "ghost", "cast"), ("monster4", "golem", "melee"),
          ("elite1", "owl", "cast"), ("elite2", "king", "melee"), ("boss", "ent", "melee"),
          ("boss_dragon", "dragon", "melee"))


def eyes(x, y, size=1.0, iris="#ffe45c", gap=27):
    """The monsters' glare: two round eyes looking left under angry brows."""
    one = lambda cx, r: (f'<ellipse cx="{cx}" cy="{y}" rx="{r}" ry="{r * 1.12}" fill="{iris}" stroke="{INK}" '
                         f'stroke-width="3"/><ellipse cx="{cx - r * 0.28}" cy="{y + 1}" rx="{r * 0.42}" '
                         f'ry="{r * 0.62}" fill="{INK}"/><circle cx="{cx - r * 0.42}" cy="{y - r * 0.2}" '
                         f'r="{r * 0.18}" fill="#ffffff"/>')
    r = 8.5 * size
    brows = stroke(f"M{x - r * 1.2} {y - r * 1.5}L{x + r * 0.9} {y - r * 0.7}M{x + gap - r * 0.7} {y - r * 0.7}"
                   f"L{x + gap + r * 1.3} {y - r * 1.6}", INK, 4.5)
    return one(x, r) + one(x + gap, r * 1.1) + brows


def mouth(x, y, width=28, fangs=True):
    d = f"M{x} {y}Q{x + width / 2} {y + 5} {x + width} {y}Q{x + width * 0.8} {y + 14} {x + width / 2} {y + 13}" \
        f"Q{x + width * 0.15} {y + 13} {x} {y}Z"
    teeth = (fill(polygon((x + 4, y + 1.5), (x + 7, y + 8), (x + 10, y + 2)) + polygon(
        (x + width - 10, y + 2), (x + width - 7, y + 8), (x + width - 4, y + 1.5)), WHITE) if fangs else "")
    return flat(d, "#7a2846", 3) + teeth


def accessory(land, x, y, s=1.0):
    """What a land puts on its monsters' heads: a sprout, a snow cap, a flame, a horn pair, a halo."""
    if land == "Forest":
        leaf = "M0 0 Q-12 -12 0 -26 Q12 -12 0 0Z"
        return group(form(leaf, "#6cc644", 3), x=x, y=y, scale=s, turn=-30) + group(
            form(leaf, "#6cc644", 3), x=x, y=y, scale=s * 0.8, turn=35) + flat(circle(x, y - 2, 4 * s), "#ff8fb5", 2.5)
    if land == "Glacier":
        return group(form("M-22 0Q-20 -16 0 -18Q20 -16 22 0Q10 6 0 2Q-10 6 -22 0Z", WHITE, 3)
                     + flat("M-8 1L-5 12L-2 2ZM6 2L9 10L11 1Z", "#bfeaff", 2), x=x, y=y, scale=s)
    if land == "Lava":
        return group(glow(0, -10, 24, "#ffb347", 0.7) + form("M0 -34Q16 -16 10 0Q0 6 -10 0Q-16 -16 0 -34Z",
                                                              "#ff9f2e", 3) + fill("M0 -16Q7 -6 4 0H-4Q-7 -6 0 -16Z",
                                                                                   "#fff08a"), x=x, y=y, scale=s)
    if land == "UnderWorld":
        horn = "M-14 2Q-24 -14 -16 -30Q-10 -14 -2 -4Z"
        return group(mirrored(form(horn, "#e6dccb", 3)), x=x, y=y, scale=s)
    return group(glow(0, -8, 26, "#fff3a0", 0.7) + stroke(ellipse(0, -10, 20, 6), INK, 9)
                 + stroke(ellipse(0, -10, 20, 6), GOLD, 4), x=x, y=y, scale=s)


# What each land makes its weapons of: (club or shaft, studs or blade, hammer head).
ARMOURY = {"Forest": ("#9a5d33", STEEL, STEEL), "Glacier": ("#bfeaff", WHITE, "#8fd8ff"),
           "Lava": ("#3b3050", "#ff9f2e", "#5b4d6e"), "UnderWorld": ("#e6dccb", "#a262e8", "#4a4060"),
           "Heaven": ("#ffe08a", WHITE, GOLD)}


def club(land):
    wood, studs, _ = ARMOURY[land]
    ember = glow(0, -40, 18, "#ff9f2e", 0.6) if land == "Lava" else ""
    return group(ember + form("M-4 8 L-11 -40 Q0 -58 11 -40 L4 8Z", wood, 3.5) + flat(
        "M-10 -38 L-20 -36 L-9 -28Z M10 -40 L20 -40 L9 -30Z", studs, 2.5), x=-46, y=-30, turn=-38)


def spear(land):
    shaft, blade, _ = ARMOURY[land]
    prongs = ("M0 -86Q10 -70 6 -58H-6Q-10 -70 0 -86Z" if land in ("Forest", "Glacier", "Heaven")
              else "M-12 -80 L-8 -58 H8 L12 -80 L4 -66 L0 -88 L-4 -66Z")
    return group(rod("M0 30V-60", shaft if land != "Forest" else "#9a5d33", 5, 3) + form(prongs, blade, 3.5)
                 + flat(rect(-9, -60, 18, 6, 3), GOLD, 2.5), x=-50, y=-44, turn=-20)


def wand(gem):
    return group(rod("M0 26V-40", "#9a5d33", 5, 3) + glow(0, -50, 22, gem, 0.7) + form(star(0, -50, 14, 6.5), gem, 3),
                 x=-44, y=-40, turn=-24)


def staff(gem):
    return group(rod("M0 40V-64", "#5c3526", 6, 3) + rod("M0 -64C-18 -66 -20 -90 -4 -96", "#5c3526", 5, 3)
                 + glow(0, -80, 26, gem, 0.7) + form(circle(0, -80, 11), gem, 3) + glint(-3, -84, 3),
                 x=-44, y=-44, turn=-12)


def hammer(metal):
    return group(rod("M0 30V-54", "#5c3526", 7, 3) + form(rect(-22, -80, 44, 32, 6), metal, 4)
                 + flat(rect(-4, -76, 8, 24, 3), GOLD, 2.5), x=-52, y=-40, turn=-28)


def draw(kind, land, colours):
    """(pieces by slot, whether it flies, its height) of one monster."""
    c, eye, accent = colours.get(kind, colours["accent"]), colours["eye"], colours["accent"]
    if kind == "slime":
        body = form("M2 -82 C34 -82 54 -60 56 -26 Q68 -4 52 0 Q36 5 24 1 Q0 7 -22 1 Q-40 5 -54 0 Q-66 -6 -55 -24 "
                    "C-54 -60 -32 -82 2 -82Z", c, 4.5) + stroke("M-40 -57 Q-34 -67 -24 -71", lighten(c, 0.6), 6) + fill(
            circle(34, -34, 5) + circle(26, -20, 3), lighten(c, 0.4), 0.8)
        head = eyes(-28, -38, 1.05, WHITE if land != "UnderWorld" else eye) + mouth(-26, -20) + accessory(
            land, 6, -84)
        return {"body": body, "head": head}, False, 90
    if kind == "mushroom" or kind == "king":
        big = 1.0
        stem = colours["stem"]
        body = (flat(ellipse(-20, -5, 16, 8), shade(stem), 4) + flat(ellipse(20, -5, 16, 8), shade(stem), 4)
                + form("M-28 -80 L28 -80 C40 -52 46 -8 0 -7 C-46 -8 -40 -52 -28 -80Z", stem, 4.5)
                + form(circle(38, -32, 9), stem, 3.5))
        cap = (flat(ellipse(0, -76, 56, 12), darken(stem, 0.2), 4)
               + form("M-66 -82 C-62 -126 -26 -146 2 -146 C34 -146 66 -122 68 -82 Q66 -70 48 -75 Q0 -88 -46 -75 "
                      "Q-66 -70 -66 -82Z", c, 4.5, lit=0.88)
               + fill(ellipse(-32, -112, 13, 11) + ellipse(8, -128, 11, 7) + ellipse(14, -101, 9, 7)
                      + ellipse(-53, -88, 5, 4), WHITE) + fill(ellipse(45, -102, 9, 11), "#e7e0de"))
        face = eyes(-20, -50, 1.0, eye) + mouth(-22, -30, 30)
        hand = form(circle(-44, -30, 9), stem, 3.5)
        if kind == "king":
            crown = group(form("M-24 0L-28 -30L-12 -16L0 -36L12 -16L28 -30L24 0Z", GOLD, 3.5)
                          + flat(circle(0, -10, 5), "#ea4f45", 2.5), x=2, y=-140)
            cape = form("M-40 -80 Q-60 -40 -52 -4 Q0 6 52 -4 Q60 -40 40 -80Z", colours["crown"], 4)
            return {"back": group(cape, scale=big), "body": group(body, scale=big),
                    "head": group(cap + crown + face, scale=big), "rightEquip": group(hammer(ARMOURY[land][2]) + hand,
                                                                                       scale=big)}, False, 180
        return {"body": body, "head": cap + face + accessory(land, 30, -140, 0.9),
                "rightEquip": club(land) + hand}, False, 146
    if kind == "bat":
        wing = "M22 -62 Q44 -104 84 -92 Q76 -78 82 -60 Q66 -66 60 -48 Q46 -56 30 -38Z"
        wings = mirrored(form(wing, lighten(c, 0.25), 4) + stroke("M50 -88 L60 -50 M50 -88 L80 -62", shade(c), 2.5))
        body = (mirrored(rod("M11 -24 L13 -14", GOLD, 4, 3)) + form(circle(0, -54, 35), c, 4.5)
                + stroke("M-24 -70 Q-18 -80 -8 -82", lighten(c, 0.5), 4))
        head = (mirrored(form("M8 -80 L26 -108 L32 -70Z", c, 4) + fill("M18 -82 L25 -95 L27 -78Z", "#ff9ec0"))
                + eyes(-17, -56, 1.0, eye, 26) + flat("M-15 -39 L-11 -29 L-7 -38Z M0 -38 L4 -29 L8 -39Z", WHITE, 2)
                + stroke("M-19 -40 Q-4 -35 12 -41", INK, 3) + accessory(land, 0, -104, 0.7))
        return {"back": group(wings, y=-12), "body": group(body, y=-12), "head": group(head, y=-12)}, True, 120
    if kind == "imp":
        body = (rod("M30 -30Q56 -34 52 -64", shade(c), 5, 3) + flat("M46 -70L60 -66L50 -56Z", shade(c), 3)
                + mirrored(form(rect(-22, -16, 16, 16, 6), shade(c), 4), about=0)
                + form(ellipse(0, -48, 40, 38), c, 4.5) + form(ellipse(-6, -38, 22, 18), lighten(c, 0.45), 3))
        head = (group(form("M-14 2Q-24 -14 -16 -30Q-10 -14 -2 -4Z", "#e6dccb", 3), x=-18, y=-78)
                + group(form("M-14 2Q-24 -14 -16 -30Q-10 -14 -2 -4Z", "#e6dccb", 3), x=24, y=-80, flip=True)
                + eyes(-24, -60, 0.9, eye, 24) + mouth(-22, -44, 24) + accessory(land, 2, -88, 0.6))
        hand = form(circle(-42, -44, 9), c, 3.5)
        return {"body": body, "head": head, "rightEquip": spear(land) + hand}, False, 120
    if kind == "golem":
        rock = "M-44 -8 Q-52 -60 -30 -92 Q0 -108 32 -94 Q54 -64 46 -8 Q0 4 -44 -8Z"
        body = (form(rock, c, 5) + stroke("M-20 -70 L-8 -56 L-14 -40 M22 -76 L30 -52 M10 -24 L24 -16",
                                          darken(c, 0.35), 3) + fill(circle(36, -40, 6) + circle(-30, -20, 4),
                                                                     colours["accent"], 0.8))
        head = eyes(-26, -66, 0.95, eye, 26) + flat("M-24 -44 H6 L2 -38 H-20Z", INK, 3) + accessory(land, 4, -100)
        fists = form(circle(-48, -36, 16), darken(c, 0.1), 4.5) + form(circle(48, -30, 14), darken(c, 0.2), 4.5)
        return {"body": body, "head": head, "rightEquip": fists}, False, 110
    if kind == "ghost":
        shape = ("M0 -118 C40 -118 48 -78 46 -38 Q40 -20 30 -28 Q22 -14 12 -26 Q2 -14 -8 -26 Q-18 -14 -26 -28 "
                 "Q-38 -20 -44 -38 C-48 -78 -40 -118 0 -118Z")
        body = glow(0, -70, 70, mix(c, WHITE, 0.3), 0.5) + form(shape, c, 4.5) + stroke(
            "M-30 -92 Q-24 -104 -12 -108", WHITE, 5)
        head = eyes(-26, -76, 0.9, INK if land != "Lava" else "#fff08a", 24) + flat(ellipse(-14, -52, 8, 10),
                                                                                     "#7a2846", 3) + accessory(
            land, 4, -120, 0.8)
        hand = form(circle(-44, -44, 8), c, 3.5)
        return {"body": group(body, y=-10), "head": group(head, y=-10),
                "rightEquip": group(wand(accent) + hand, y=-10)}, True, 130
    if kind == "owl":
        body = (form(ellipse(0, -50, 42, 48), c, 4.5) + form(ellipse(-6, -40, 26, 30), lighten(c, 0.5), 3)
                + stroke("M-14 -44q4 4 8 0M-4 -32q4 4 8 0M-14 -20q4 4 8 0", shade(c), 2.5)
                + form("M30 -76 Q56 -50 40 -14 Q28 -30 26 -56Z", shade(c), 4)
                + mirrored(flat("M-10 0V-8M0 0V-8", GOLD, 3)))
        head = (mirrored(form("M18 -90 L34 -112 L36 -84Z", shade(c), 3.5))
                + fill(circle(-22, -70, 15) + circle(8, -70, 15), WHITE) + eyes(-22, -70, 1.0, eye, 30)
                + form("M-10 -62 L-22 -54 L-8 -50Z", GOLD, 3) + accessory(land, -6, -96, 0.7))
        hand = form(ellipse(-40, -46, 9, 12), shade(c), 3.5)
        return {"body": body, "head": head, "rightEquip": staff(accent) + hand}, False, 130
    raise KeyError(kind)


def ent(land, colours):
    """The large boss: the stump drawing in its land's wood and leaves."""
    defs, tokens = read_drawing(PARTS / "monsters" / "stump.svg")
    wood, leaf = colours["wood"], {"Forest": "#6cc644", "Glacier": "#d6f3ff", "Lava": "#ff7a2e",
                                   "UnderWorld": "#35c7b4", "Heaven": "#ffe08a"}[land]
    table = {"#8b5a47": shade(wood), "#a8703f": wood, "#9d6842": lighten(wood, 0.1), "#83544a": shade(wood),
             "#72484e": darken(wood, 0.35), "#6c4350": darken(wood, 0.35), "#54a14c": shade(leaf), "#6cc644": leaf,
             "#98d673": lighten(leaf, 0.5), "#4f9f44": shade(leaf), "#de7326": shade(colours["accent"]),
             "#ff9f2e": colours["accent"], "#ffd23d": colours["eye"], "#fff08a": colours["eye"]}
    face_marks = ("M-44 -110", "url(#", "#fff08a", "M-38 -66")
    face = "".join(t for t in tokens if any(m in t for m in face_marks))
    arms = [t for t in tokens if "M46 -100" in t or "M-52 -96" in t or ('cx="78"' in t) or ('cx="-84"' in t)
            or ('cx="75.4"' in t) or ('cx="-86.86"' in t) or "M-94 -50" in t]
    body = "".join(t for t in tokens if t not in arms and not any(m in t for m in face_marks))
    return defs, {"body": swap(body, table), "head": swap(face, table) + accessory(land, 14, -186, 0.8),
                  "rightEquip": swap("".join(arms), table)}


def dragon(land, colours):
    """The final boss: a round dragon sitting up, wings raised, looking left."""
    c, belly = colours["dragon"], mix(colours["dragon"], "#fff0c0", 0.55)
    horn = lighten(colours["accent"], 0.3) if land != "Heaven" else WHITE
    wing = "M10 -120 Q40 -178 96 -170 Q84 -150 92 -128 Q72 -134 66 -112 Q50 -124 34 -96Z"
    wings = form(wing, shade(c), 4.5) + stroke("M58 -160 L66 -116 M58 -160 L88 -132", darken(c, 0.4), 3)
    tail = form("M30 -20 Q80 -10 96 -50 Q100 -62 112 -64 Q104 -52 108 -40 Q90 -2 30 0Z", c, 4.5)
    body = (tail + mirrored(form(ellipse(-24, -8, 20, 11), shade(c), 4)) + form(ellipse(0, -56, 56, 58), c, 5)
            + form("M-30 -96 Q-40 -50 -24 -10 Q0 0 22 -10 Q30 -50 14 -96Z", belly, 3.5)
            + stroke("M-30 -76 H20 M-34 -56 H24 M-30 -36 H22", shade(belly), 2.5)
            + form(circle(-46, -52, 13), c, 4) + mirrored(flat("M-6 -112 L0 -126 L6 -112Z", horn, 3), about=30))
    head = (form("M-8 -150 Q-10 -176 -28 -186 Q-4 -186 8 -168Z", horn, 3.5)
            + form("M26 -150 Q32 -178 52 -184 Q38 -160 40 -146Z", horn, 3.5)
            + form(ellipse(8, -128, 44, 36), c, 5) + form(ellipse(-30, -116, 26, 18), belly, 4)
            + fill(ellipse(-44, -120, 3, 2.4) + ellipse(-30, -124, 3, 2.4), INK)
            + eyes(-6, -138, 1.05, colours["eye"], 28) + stroke("M-50 -104 Q-36 -98 -18 -104", INK, 3.5)
            + flat("M-44 -104 L-40 -96 L-36 -103Z M-28 -103 L-24 -95 L-20 -103Z", WHITE, 2)
            + accessory(land, 18, -166, 0.7))
    flame = glow(-60, -110, 28, colours["accent"], 0.6)
    return {name: group(markup, scale=0.8) for name, markup in
            (("back", wings), ("body", body), ("head", head), ("rightEquip", flame))}


# Boxes round each piece, in the drawings' frame, and the joint that it turns about.
PIVOTS = {"body": (0, -10), "head": (0, -60), "rightEquip": (-30, -50), "back": (0, -60)}


def bounds_of(kind):
    if kind == "dragon":
        return (-100, -180, 104, 14)
    if kind == "ent":
        return (-120, -230, 110, 16)
    if kind == "king":
        return (-110, -230, 100, 16)
    return (-110, -180, 100, 16)


# Kinds whose prop is a pair of arms or fists swing them about the middle of the body.
PROP_PIVOTS = {"ent": (0, -96), "golem": (0, -44), "dragon": (-20, -60)}


def monster_rig(name, folder, slots, kind, style, flies):
    pivots = {**PIVOTS, "rightEquip": PROP_PIVOTS.get(kind, PIVOTS["rightEquip"])}
    rig = Rig(name)
    rig.bone("root")
    rig.bone("figure", "root")
    rig.bone("body", "figure", PIVOTS["body"])
    rig.bone("head", "body", PIVOTS["head"], PIVOTS["body"])
    rig.bone("prop", "body", pivots["rightEquip"], PIVOTS["body"])
    rig.bone("wings", "body", PIVOTS["back"], PIVOTS["body"])
    left, top, right, bottom = bounds_of(kind)
    centre = ((left + right) / 2, (top + bottom) / 2)
    rig.slot("shadow", "root", "Sprites/Characters/shadow-big" if kind in ("ent", "dragon", "king")
             else "Sprites/Characters/shadow", (0, 0), (0, 0))
    for slot in ("back", "body", "head", "rightEquip"):
        if slot in slots:
            bone = {"back": "wings", "rightEquip": "prop"}.get(slot, slot)
            rig.slot(slot, bone, f"Sprites/{folder}/{slot}", centre, pivots[slot])
    bob = 10 if flies else 4
    rig.animation("idle", 1.4, [
        ("bone:body", 0, {**pos(0, 0), "scale": "1"}),
        ("bone:body", 0.7, {**pos(0, bob if flies else 0, "inout"), "scale": "1" if flies else "1.04 0.96",
                            "ease": "inout"}),
        ("bone:body", 1.4, {**pos(0, 0, "inout"), "scale": "1", "ease": "inout"}),
        ("bone:head", 0, pos(0, 0)), ("bone:head", 0.7, pos(0, -3 if not flies else 2, "inout")),
        ("bone:head", 1.4, pos(0, 0, "inout")),
        ("bone:wings", 0, rot(0)), ("bone:wings", 0.35, rot(-8, "inout")), ("bone:wings", 0.7, rot(0, "inout")),
        ("bone:wings", 1.05, rot(-8, "inout")), ("bone:wings", 1.4, rot(0, "inout")),
        ("bone:prop", 0, rot(0)), ("bone:prop", 0.7, rot(-5, "inout")),
        ("bone:prop", 1.4, rot(0, "inout")),
    ], loop=True)
    if kind in PROP_PIVOTS:
        keys = [("bone:body", 0, {**pos(0, 0), **rot(0)}), ("bone:body", 0.1, {**pos(8, 6, "out"), **rot(-6)}),
                ("bone:body", 0.18, {**pos(-24, 0, "in"), **rot(10)})
                , ("bone:body", 0.6, {**pos(0, 0, "inout"), **rot(0)}),
                ("bone:prop", 0, {"scale": "1"}), ("bone:prop", 0.1, {"scale": "0.94 1.06", "ease": "out"}),
                ("bone:prop", 0.18, {"scale": "1.12 0.92", "ease": "in"})
                , ("bone:prop", 0.6, {"scale": "1", "ease": "inout"}),
                ("bone:head", 0.1, rot(-6)), ("bone:head", 0.18, rot(8)), ("bone:head", 0.6, rot(0))]
    elif style == "melee":
        keys = [("bone:body", 0, {**pos(0, 0), **rot(0)}), ("bone:body", 0.1, {**pos(10, 0, "out"), **rot(-8)}),
                ("bone:body", 0.18, {**pos(-26, 0, "in"), **rot(12)})
                , ("bone:body", 0.6, {**pos(0, 0, "inout"), **rot(0)}),
                ("bone:prop", 0, rot(0)), ("bone:prop", 0.1, rot(-50, "out")),
                ("bone:prop", 0.18, rot(60, "in")), ("bone:prop", 0.6, rot(0, "inout"))]
    else:
        keys = [("bone:body", 0, {"scale": "1"}), ("bone:body", 0.1, {"scale": "0.94 1.08", "ease": "out"}),
                ("bone:body", 0.18, {"scale": "1.06 0.95", "ease": "in"})
                , ("bone:body", 0.6, {"scale": "1", "ease": "inout"}),
                ("bone:prop", 0, rot(0)), ("bone:prop", 0.1, rot(30, "out")),
                ("bone:prop", 0.18, rot(38)), ("bone:prop", 0.6, rot(0, "inout"))]
    rig.animation("attack", 0.6, keys, events=[(0.18, "hit")])
    rig.alias("attack01", "attack")
    rig.animation("hurt", 0.4, [
        ("bone:body", 0, {**pos(0, 0), **rot(0), "scale": "1"}),
        ("bone:body", 0.08, {**pos(12, 0, "out"), **rot(-10), "scale": "1.08 0.92"}),
        ("bone:body", 0.4, {**pos(0, 0, "inout"), **rot(0), "scale": "1"}),
        ("bone:head", 0.08, rot(-8)), ("bone:head", 0.4, rot(0)),
    ])
    rig.alias("injured", "hurt")
    rig.animation("die", 0.8, [
        ("bone:figure", 0, {**pos(0, 0), **rot(0), "scale": "1"}),
        ("bone:figure", 0.12, {**pos(6, 8, "out"), **rot(-6), "scale": "1.05 0.95"}),
        ("bone:figure", 0.5, {**pos(24, 0, "in"), **rot(-70), "scale": "1 0.9"}),
        ("bone:figure", 0.8, {**pos(30, -4, "out"), **rot(-82), "scale": "1 0.85"}),
        ("bone:head", 0.5, rot(0)), ("bone:head", 0.8, rot(-10)),
        ("slot:shadow", 0, {"alpha": "1"}), ("slot:shadow", 0.8, {"alpha": "0.4"}),
    ])
    rig.alias("destory", "die")
    if flies:
        # Fliers come in flapping, the walkers hopping.
        flap = [("bone:wings", time, {"scale": "1 0.7" if index % 2 else "1", "ease": "inout"})
                for index, time in enumerate((0, 0.12, 0.25, 0.37, 0.5))]
        born = [("bone:body", 0, pos(0, 0)), ("bone:body", 0.25, pos(0, 12, "inout")),
                ("bone:body", 0.5, pos(0, 0, "inout"))] + flap
    else:
        born = [("bone:body", 0, {**pos(0, 0), "scale": "1"}), ("bone:body", 0.12, {**pos(0, 0), "scale": "1.08 0.9"}),
                ("bone:body", 0.25, {**pos(0, 22, "out"), "scale": "0.95 1.06"}),
                ("bone:body", 0.45, {**pos(0, 0, "in"), "scale": "1"}), ("bone:body", 0.5, {"scale": "1.06 0.94"}),
                ("bone:prop", 0.25, rot(-15)), ("bone:prop", 0.5, rot(0))]
    rig.animation("born", 0.5, born, loop=True)
    return rig.text()


def portrait(markup, defs, colour, top):
    """A round head for the turn-order strip and the boss entries."""
    disc = circle(0, 0, 33)
    scale = 56 / max(top, 90)
    face = group(markup, x=0, y=top * scale * 0.55 + 8, scale=scale)
    return document(72, 72, defs, form(disc, colour, 0), clip(disc, fill(circle(-8, -10, 26), WHITE, 0.25), face),
                    stroke(disc, INK, 4), origin=(36, 36), density=2)


BOSS_CARDS = {"king": "mini", "ent": "large", "dragon": "final"}


def boss_card(markup, defs, colour, top):
    """A boss standing in a round window, 200 across, for the level select and the boss entries."""
    disc = circle(0, 0, 94)
    scale = 150 / top
    figure = group(ground_shadow(0, 0, 60) + markup, y=top * scale / 2 + 4, scale=scale)
    return document(200, 200, defs, form(disc, colour, 0), clip(disc, glow(-20, -30, 90, WHITE, 0.35), figure),
                    stroke(disc, INK, 5), origin=(100, 100), density=1.5)


def generate(build):
    out = Checked(build)
    out.sprite("Characters/shadow-big", document(240, 60, ground_shadow(0, 0, 96), origin=(120, 30)))
    for land, colours in LANDS.items():
        for label, kind, style in ROSTER:
            defs = ""
            if kind == "ent":
                defs, slots = ent(land, colours)
                flies, height = False, 200
            elif kind == "dragon":
                slots, flies, height = dragon(land, colours), False, 150
            else:
                slots, flies, height = draw(kind, land, colours)
            name = {"boss": f"boss_{land.lower()}", "boss_dragon": f"boss_dragon{colours['number']}"}.get(
                label, f"{label}_{land.lower()}")
            folder = f"Characters/Monster/{land}/{kind}"
            left, top, right, bottom = bounds_of(kind)
            density = 2 if kind == "dragon" else 1.5
            for slot, markup in slots.items():
                out.sprite(f"{folder}/{slot}", document(right - left, bottom - top, defs, markup,
                                                        origin=(-left, -top), density=density))
            out.file(f"rigs/monster/{land}/{kind}.xml", monster_rig(f"monster/{land}/{kind}", folder, slots, kind,
                                                                    style, flies))
            whole = "".join(slots.get(s, "") for s in ("back", "body", "head", "rightEquip"))
            shadow = ground_shadow(0, 0, 50 if kind not in ("ent", "dragon", "king") else 90)
            out.sprite(f"{folder}/whole", document(right - left, bottom - top, defs, shadow, whole,
                                                   origin=(-left, -top)))
            back = mix(colours.get(kind, colours["accent"]) if kind in colours else colours["accent"], WHITE, 0.35)
            out.sprite(name, portrait(whole, defs, back, height))
            if kind in BOSS_CARDS:
                out.sprite(f"Characters/BossPortrait/{land}-{BOSS_CARDS[kind]}", boss_card(whole, defs, back, height))
    out.finish(elsewhere=("Characters/shadow",))
