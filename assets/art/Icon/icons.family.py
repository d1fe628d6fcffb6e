"""Interface icons, career and state badges, rare tags and damage digits. Icons are drawn round (0, 0)."""

from lib.draw import document, fill, flat, form, glint, gradient, group, mirrored, outline, rod, stroke
from lib.lettering import lettering
from lib.palette import (BLUE, GOLD, GREEN, INK, OAK, ORANGE, PARCHMENT, PINK, PURPLE, RED, SKIN, STEEL, STONE, TEAL,
                         WALNUT, WHITE, shade)
from lib.parts import read_icon
from lib.shapes import arch, circle, ellipse, rect, star, twinkle

# In career order: (emblem, colour, number of its "iconOccupation" sprite).
CAREERS = (("sword", RED, 9), ("staff", PURPLE, 1), ("cross", TEAL, 4), ("bow", GREEN, 2), ("shield", GOLD, 6),
           ("mask", "#5a55a0", 7), ("straw-hat", OAK, 5), ("leaf", "#2f8056", 3), ("wing", PINK, 8),
           ("skull", "#742c4b", None), ("fist", ORANGE, None))
KNIGHT_STATES = (("mug", GREEN), ("swords", RED), ("pick", ORANGE), ("scroll", BLUE), ("purse", PURPLE))
SHIELD = "M0 -29Q12 -21 25 -21Q27 16 0 30Q-27 16 -25 -21Q-12 -21 0 -29Z"
HEART = "M0 27C-44 -2 -22 -38 0 -15C22 -38 44 -2 0 27Z"


def sign(path, colour=WHITE):
    return rod(path, colour, 9, 3.5)


def draw_signs():
    arrow = form("M-26 -10H0V-25L28 0L0 25V10H-26Z", GOLD)
    icons = {f"arrow-{name}": group(arrow, turn=90 * i) for i, name in enumerate(("right", "down", "left", "up"))}
    play = form("M-16 -23L24 0L-16 23Z", WHITE)
    return icons | {
        "plus": sign("M-20 0H20M0 -20V20"), "minus": sign("M-20 0H20"), "close": sign("M-17 -17L17 17M17 -17L-17 17"),
        "check": sign("M-21 2L-7 17L22 -17", GREEN), "back": sign("M9 -21L-12 0L9 21"), "next": sign("M-9 -21L12 0L-9 21"),
        "pause": sign("M-11 -18V18M11 -18V18"), "play": play,
        "fast": group(play, x=-11, scale=0.85) + group(play, x=11, scale=0.85),
        "info": form(circle(0, 0, 27), BLUE) + stroke("M0 -2V14M0 -14v.1", WHITE, 8),
        "help": form(circle(0, 0, 27), BLUE) + stroke("M-9 -9C-7 -21 14 -17 8 -5Q0 0 0 5M0 16v.1", WHITE, 6.5),
        "refresh": sign("M19 10A21 21 0 1 1 12 -17") + flat("M26 -26L27 -2L3 -6Z", WHITE, 3.5),
        "music": rod("M-9 17V-18L21 -24V11", WHITE, 5) + form(ellipse(-16, 18, 10, 8), WHITE, 3)
        + form(ellipse(14, 12, 10, 8), WHITE, 3),
        "sound": form("M-28 -10H-16L2 -24V24L-16 10H-28Z", WHITE) + rod("M12 -8Q17 0 12 8M21 -17Q32 0 21 17", WHITE, 3.5, 2.5),
        "share": rod("M16 -17L-17 0L16 17", WHITE, 4)
        + "".join(form(circle(x, y, 10), TEAL) for x, y in ((16, -17), (-17, 0), (16, 17))),
        "search": rod("M8 8L24 24", OAK, 7) + form(circle(-7, -7, 20), GOLD) + flat(circle(-7, -7, 13), "#bfeaff"),
    }


def draw_things():
    return {
        "home": form(rect(-20, -4, 40, 31, 3), PARCHMENT) + form("M-30 0L0 -28L30 0Z", RED) + flat(arch(0, 27, 15, 20), OAK),
        "video": form(rect(-29, -21, 58, 42, 10), PURPLE) + flat("M-7 -11L13 0L-7 11Z", WHITE),
        "clock": form(circle(0, 0, 28), GOLD) + flat(circle(0, 0, 20), WHITE) + outline("M0 -12V0L9 6"),
        "swords": mirrored(read_icon("sword")),
        "mug": rod("M12 -6Q30 -6 27 6Q26 16 12 15", PARCHMENT, 4) + form(rect(-20, -14, 35, 41, 4), GOLD)
        + stroke("M-9 2V19M4 2V19", shade(GOLD))
        + flat("M-22 -8Q-30 -22 -14 -23Q-5 -34 4 -24Q21 -27 18 -10Q8 -4 2 -10Q-6 2 -11 -9Z", WHITE, 3.5),
        "trophy": mirrored(rod("M16 -19H27Q28 -1 12 1", GOLD, 3)) + flat(rect(-5, 4, 10, 16), shade(GOLD))
        + form("M-19 -27H19Q20 8 0 9Q-20 8 -19 -27Z", GOLD) + form(rect(-16, 18, 32, 11, 3), OAK) + glint(-9, -17),
        "crown": form("M-24 22L-29 -15L-13 -2L0 -24L13 -2L29 -15L24 22Z", GOLD) + flat(circle(0, 9, 6), RED),
        "medal": flat("M-20 -29H-4L10 -4H-6Z", BLUE) + flat("M20 -29H4L-10 -4H6Z", RED) + form(circle(0, 10, 20), GOLD)
        + flat(star(0, 10, 12, 6), WHITE, 2, shade(GOLD)),
        "ticket": group(form("M-29 -17H29V-6Q20 0 29 6V17H-29V6Q-20 0 -29 -6Z", ORANGE), flat(star(0, 0, 11, 5), WHITE, 2), turn=-20),
        "key": rod("M-4 -4L23 23M21 21L14 28M11 11L5 17", GOLD, 6) + form(circle(-13, -13, 16), GOLD) + flat(circle(-14, -14, 5), WALNUT),
        "book": flat(rect(-22, 10, 45, 18, 7), WHITE, 4) + form(rect(-23, -28, 46, 46, 6), RED) + outline("M-14 -27V17", 3)
        + flat(twinkle(5, -5, 13), GOLD, 2),
        "mail": form(rect(-29, -20, 58, 41, 6), PARCHMENT) + outline("M-27 -17L0 5L27 -17", 3) + flat(circle(0, 5, 7), RED),
        "dice": group(form(rect(-24, -24, 48, 48, 10), WHITE), stroke("M-11 -11v.1M11 -11v.1M-11 11v.1M11 11v.1", INK, 9),
                      fill(circle(0, 0, 5), RED), turn=12),
        "bag": rod("M-10 -18Q0 -36 10 -18", WALNUT, 3) + form(rect(-24, -19, 48, 47, 13), OAK)
        + form("M-25 -10Q-25 -20 -14 -20H14Q25 -20 25 -10Q25 8 0 8Q-25 8 -25 -10Z", "#9a5d33") + flat(rect(-6, 1, 12, 14, 3), GOLD),
        "flag": rod("M-19 -27V28", OAK, 4) + form("M-17 -25Q-4 -31 6 -23Q16 -17 28 -22Q22 4 6 1Q-6 -4 -17 3Z", RED),
        "knight": form("M2 -16Q-6 -38 -28 -22Q-18 -20 -16 -8Z", RED, 3) + form(ellipse(0, 9, 24, 20), SKIN)
        + form("M-26 5C-28 -30 28 -30 26 5Z", STEEL) + flat(rect(-27, -2, 54, 8, 4), GOLD) + stroke("M-8 13v4M10 13v4", INK, 6),
        "shield": form(SHIELD, GOLD) + group(form(SHIELD, BLUE), scale=0.7) + fill(twinkle(0, -1, 12), WHITE),
        "cross": form("M-8 -28H8V-13H23V3H8V29H-8V3H-23V-13H-8Z", GOLD) + flat(circle(0, -5, 5), TEAL, 2),
        "mask": form("M-30 -12Q-14 -20 0 -11Q14 -20 30 -12Q30 20 10 15L0 8L-10 15Q-30 20 -30 -12Z", RED)
        + mirrored(flat("M6 2Q12 -9 22 -5Q18 8 6 2Z", WHITE, 2.5)),
        "straw-hat": form("M0 -22L31 11Q0 25 -31 11Z", "#f0c878") + stroke("M-14 -3Q0 3 14 -3", RED, 5),
        "leaf": form("M-21 21Q-32 -24 25 -26Q30 26 -21 21Z", GREEN) + outline("M-26 27L10 -11M-8 8V-7M-8 8H8", 3),
        "wing": form("M-24 22Q-32 -18 28 -27Q28 -12 15 -7Q26 -5 8 7Q16 14 -4 17Q-6 28 -24 22Z", WHITE),
        "fist": form(rect(-24, -22, 48, 40, 13), SKIN) + outline("M-11 -21V-6M1 -21V-6M13 -21V-6M-23 -2H2Q8 8 -6 9", 3)
        + form(rect(-17, 17, 34, 12, 4), RED),
        "hp": form(HEART, RED) + glint(-13, -10),
        "mp": form("M0 -29Q24 0 22 11C18 34 -18 34 -22 11Q-24 0 0 -29Z", BLUE) + glint(-9, 4),
        "strength": form("M-29 27Q-31 4 -14 0Q-2 -3 6 4L9 -13Q1 -17 4 -25Q12 -33 23 -26Q30 -20 26 -10L20 15Q15 28 -2 27Z", SKIN)
        + outline("M-12 14Q-2 0 10 10M9 -13Q16 -14 20 -19", 3) + glint(-17, 9),
        "defence": form(SHIELD, STEEL) + outline("M0 -27V28M-24 -3H24", 3),
        "magic": form(twinkle(-3, 2, 28), PURPLE) + flat(twinkle(19, -18, 11), GOLD, 2.5),
        "speed": form("M8 -29L-21 5H-3L-9 29L22 -8H4Z", GOLD),
        "critical": form(star(0, 0, 30, 16, 8), ORANGE) + fill(star(0, 0, 14, 7, 8), WHITE),
        "critical-damage": form(star(0, 0, 30, 18, 8), RED) + stroke("M0 -12V2M0 12v.1", WHITE, 7),
        "dodge": rod("M-26 -8H10C28 -8 22 -30 8 -21M-20 7H16C32 7 26 29 13 20M-26 21H-6", TEAL, 5),
        "reflect": form(SHIELD, PURPLE) + stroke("M11 -12L-8 -1L10 10M1 13L11 11L9 1", WHITE, 4.5),
        "regeneration": form(HEART, GREEN) + stroke("M-9 1H9M0 -8V10", WHITE, 6),
        "power": form("M2 -30Q6 -14 18 -6C36 18 12 30 0 29C-26 28 -30 4 -14 -14Q-12 -4 -6 -5Q-10 -20 2 -30Z", ORANGE)
        + fill("M0 0Q20 22 0 24Q-18 22 0 0Z", "#fff0a0"),
        "star-empty": flat(star(0, 2, 29, 15), "#5b4d6b", 4),
        "stone": form("M-27 18L-22 -8L-4 -21L20 -13L28 16L4 23Z", STONE),
    }


def icon(*pieces):
    return document(72, 72, *pieces, origin=(36, 36), density=2)


def generate(out):
    icons = draw_signs() | draw_things()
    for name, markup in icons.items():
        out.sprite(f"Icon/{name}", icon(markup))

    def badge(emblem, colour):
        return icon(form(circle(0, 0, 33), GOLD), form(circle(0, 0, 28), colour, 2.5),
                    group(icons.get(emblem) or read_icon(emblem), scale=0.74))

    for career, (emblem, colour, occupation) in enumerate(CAREERS):
        out.sprite(f"Frame/career{career}", badge(emblem, colour))
        if occupation:
            out.sprite(f"iconOccupation{occupation}", badge(emblem, colour))
    for state, look in enumerate(KNIGHT_STATES):
        out.sprite(f"Frame/state{state}", badge(*look))
    out.sprite("add", icon(sign("M-17 0H17M0 -17V17", GREEN)))
    # The named knights' tag: a plain sticker, whose word the game lays on it in the player's language.
    out.sprite("Frame/rare-tag", document(92, 40, form(rect(-43, -17, 86, 34, 14), "#f2466b", 3), glint(-30, -9, 3),
                                          origin=(46, 20), density=2))
    # Over a council member's head: a task on offer, and a task done that waits to be handed in.
    bubble = "M-26 -28H26Q32 -28 32 -22V8Q32 14 26 14H8L0 26L-8 14H-26Q-32 14 -32 8V-22Q-32 -28 -26 -28Z"
    out.sprite("Icon/npc-offer", icon(form(bubble, GOLD), stroke("M0 -19V-3M0 5.5v.1", WHITE, 7)))
    out.sprite("Icon/npc-done", icon(form(bubble, GREEN), stroke("M-12 -7L-3 2L13 -14", WHITE, 7)))
    for digit in range(10):
        out.sprite(f"Number/{digit}", document(44, 60, lettering(str(digit), 56, gradient("#fff0a0", GOLD, ORANGE), y=19),
                                               origin=(22, 29), density=2))
