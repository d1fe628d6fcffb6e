"""Equipment pictures, "EquipImage/<shape>_<metal>": each shape in the metal, trim and jewel of its level. Higher levels
add a jewel, then a glow. Weapons are drawn upright and leant over."""

from itemkit import METALS, aura, gem, icon, sparkle
from lib.draw import fill, flat, form, glint, group, mirrored, outline, rod, stroke
from lib.palette import GOLD, WHITE, darken, lighten, mix, shade
from lib.shapes import circle, ellipse, rect, star

LEAN = 42
# How each shape is fitted to the canvas: scale, then offset, so that nothing reaches the edge.
FIT = {"sword": (0.86, 0, 6), "axe": (0.76, -2, 6), "hammer": (0.7, -2, 8), "scythe": (0.68, 6, 4),
       "wand": (0.86, 0, 4), "crossbow": (0.86, 0, 6), "bow": (0.86, -2, 0), "charm": (0.86, 0, 2)}


def jewel_or(metal, jewel):
    return jewel or lighten(metal, 0.2)


def sword(m, t, j, g):
    blade = "M-8 -12L-9 -44L0 -58L9 -44L8 -12Z"
    return (rod("M0 -6V22", g, 7, 3) + form(circle(0, 27, 6), t, 3)
            + form(blade, m) + stroke("M0 -16V-46", shade(m), 2.5)
            + form("M-20 -16Q0 -10 20 -16Q23 -8 17 -5H-17Q-23 -8 -20 -16Z", t, 3.5)
            + (gem(0, -9, 4.5, j) if j else ""))


def axe(m, t, j, g):
    head = "M2 -40Q30 -48 34 -20Q32 4 4 -4Z"
    return (rod("M0 30V-44", g, 7, 3) + form("M-2 -36Q-18 -34 -20 -22Q-16 -14 -2 -16Z", darken(m, 0.1), 3)
            + form(head, m) + stroke("M26 -38Q34 -20 26 -2", lighten(m, 0.5), 3)
            + form(rect(-6, -34, 12, 22, 3), t, 3) + (gem(0, -23, 4, j) if j else ""))


def hammer(m, t, j, g):
    head = rect(-24, -46, 48, 26, 6)
    return (rod("M0 30V-24", g, 7, 3) + form(head, m) + form(rect(-8, -48, 16, 30, 3), t, 3)
            + (gem(0, -33, 4.5, j) if j else "") + form(circle(0, 30, 5), t, 3))


def scythe(m, t, j, g):
    blade = "M-2 -40Q-42 -46 -52 -12Q-34 -30 -2 -28Z"
    return (rod("M2 34V-44", g, 7, 3) + form(blade, m) + stroke("M-10 -38Q-36 -38 -46 -20", lighten(m, 0.5), 2.5)
            + form(rect(-4, -46, 12, 14, 3), t, 3) + (gem(2, -39, 3.5, j) if j else ""))


def wand(m, t, j, g):
    return (rod("M0 36V-6", g, 7, 3) + rod("M0 -6C-22 -10 -20 -30 -12 -38M0 -6C22 -10 20 -30 12 -38", m, 5, 3)
            + gem(0, -26, 12, jewel_or(m, j), 3.5) + form(rect(-7, -8, 14, 8, 3), t, 3))


def orb(m, t, j, g):
    glass = jewel_or(m, j)
    return (form("M-20 28H20L14 12H-14Z", t, 3.5) + rod("M-12 10Q-22 -6 -14 -18M12 10Q22 -6 14 -18", m, 4, 2.5)
            + form(circle(0, -8, 20), glass, 4) + fill(ellipse(-7, -15, 6, 4), "#ffffff", 0.8)
            + sparkle(6, -2, 5))


def bow(m, t, j, g):
    limb = "M-4 -34Q30 -20 26 0Q30 20 -4 34"
    return (stroke("M-4 -34L-4 34", WHITE, 2.5) + rod(limb, m, 7, 3) + form(rect(18, -8, 12, 16, 3), t, 3)
            + form(circle(-4, -34, 4.5), t, 2.5) + form(circle(-4, 34, 4.5), t, 2.5)
            + (gem(24, 0, 3.5, j) if j else ""))


def crossbow(m, t, j, g):
    return (rod("M0 34V-30", g, 8, 3) + stroke("M-30 -10L0 4L30 -10", WHITE, 2.5)
            + rod("M-30 -10Q0 -34 30 -10", m, 7, 3) + form(rect(-6, -34, 12, 14, 3), t, 3)
            + rod("M-6 12H6", t, 6, 2.5) + (gem(0, -27, 3.5, j) if j else ""))


def shield(m, t, j, g):
    outline_path = "M0 -30Q14 -22 27 -22Q29 16 0 31Q-29 16 -27 -22Q-14 -22 0 -30Z"
    inner = group(fill(outline_path, mix(m, t, 0.35)), scale=0.66)
    return (form(outline_path, m, 4, detail=inner) + stroke("M0 -26V26M-24 -4H24", t, 3.5)
            + (gem(0, -4, 7, j, 3) if j else form(circle(0, -4, 6), t, 3)) + glint(-14, -14, 4))


def plate(m, t, j, g):
    body = "M-17 -22L-8 -24Q0 -14 8 -24L17 -22L20 4L16 14L19 26L-19 26L-16 14L-20 4Z"
    return (form(body, m) + stroke("M0 -17V12", shade(m), 2.5) + form(rect(-17, 11, 34, 7, 1), t, 2.5)
            + mirrored(form("M13 -23Q30 -24 29 -4Q16 -3 13 -23Z", t, 3.5)) + (gem(0, 14, 4, j) if j else ""))


def leather(m, t, j, g):
    hide = mix(m, "#9a5d33", 0.55)
    body = "M-20 -22L-8 -26Q0 -18 8 -26L20 -22L24 24Q0 30 -24 24Z"
    studs = "".join(form(circle(x, y, 3), m, 2) for x, y in ((-12, -6), (12, -6), (-13, 8), (13, 8)))
    return (form(body, hide) + stroke("M-8 -24L0 2L8 -24", darken(hide, 0.3), 3) + studs
            + form(rect(-22, 14, 44, 7, 2), t, 2.5) + (gem(0, 17, 4, j) if j else ""))


def robe(m, t, j, g):
    cloth = mix(m, "#6b5fc0", 0.25)
    body = "M-12 -26Q0 -20 12 -26L20 -10L28 28Q0 34 -28 28L-20 -10Z"
    return (form(body, cloth) + form("M-12 -26Q0 -14 12 -26L8 -18Q0 -10 -8 -18Z", t, 3)
            + stroke("M0 -14V30", darken(cloth, 0.25), 3) + form(rect(-20, 2, 40, 7, 3), jewel_or(t, j), 2.5)
            + stroke("M-24 24Q0 30 24 24", t, 3))


def ring(m, t, j, g):
    return (stroke(ellipse(0, 8, 22, 20), "#33202a", 14) + stroke(ellipse(0, 8, 22, 20), m, 7)
            + stroke("M-16 0Q-14 -8 -6 -11", lighten(m, 0.5), 2.5)
            + form("M-12 -14L-6 -22H6L12 -14L0 -8Z", t, 3) + gem(0, -22, 9, jewel_or(t, j), 3))


def amulet(m, t, j, g):
    chain = "M-20 -30Q-22 0 0 6Q22 0 20 -30"
    return (rod(chain, t, 3, 2.5) + form(circle(0, 14, 16), m, 4) + gem(0, 14, 8, jewel_or(t, j), 3)
            + form(rect(-4, -2, 8, 8, 2), t, 2.5))


def charm(m, t, j, g):
    return (rod("M0 -32V-14", t, 3, 2.5) + form(circle(0, -32, 5), t, 2.5)
            + form(star(0, 8, 26, 13, 6), m, 4) + gem(0, 8, 7, jewel_or(t, j), 3))


WEAPONS = {"sword": sword, "axe": axe, "hammer": hammer, "scythe": scythe, "wand": wand, "crossbow": crossbow}
UPRIGHT = {"bow": bow, "orb": orb, "shield": shield, "plate": plate, "leather": leather, "robe": robe, "ring": ring,
           "amulet": amulet, "charm": charm}


def sword_in_stone():
    rock = "M-30 28Q-34 8 -18 2Q-6 -6 10 0Q30 2 32 28Z"
    blade = sword("#e4eefa", GOLD, "#3f9fee", "#5c3526")
    return (aura("#fff0a0", 1.3) + group(blade, y=4, scale=0.6) + form(rock, "#b8a9ae", 4)
            + stroke("M-16 16Q-6 10 4 16", "#8c7f88", 3) + sparkle(22, -24, 7) + sparkle(-24, -14, 5))


def generate(out):
    for level, (name, metal, trim, jewel, grip) in enumerate(METALS, 1):
        for shape, draw in (WEAPONS | UPRIGHT).items():
            picture = draw(metal, trim, jewel, grip)
            scale, x, y = FIT.get(shape, (1, 0, 0))
            picture = group(picture, turn=LEAN if shape in WEAPONS else 0, scale=scale, x=x, y=y)
            glow_behind = aura(jewel or metal, (level - 6) / 4) if level >= 7 else ""
            stars = sparkle(24, -24, 6) if level >= 9 else ""
            out.sprite(f"EquipImage/{shape}_{name}", icon(glow_behind, picture, stars))
    out.sprite("EquipImage/sword_in_stone", icon(sword_in_stone()))
