"""Skill icons (a career-coloured tile with the skill's emblem), their gilded second set for the named knights, state
badges, divine powers and the shared currency pictures. Emblems come from the battle effects and the interface
icons, so that a skill looks like what it does."""

import importlib.util
import pathlib

from itemkit import burst, icon, sparkle
from lib.draw import clip, fill, flat, form, gradient, group, mirrored, outline, rays, rod, stroke
from lib.palette import BLUE, GOLD, GREEN, ORANGE, PINK, PURPLE, RED, TEAL, WHITE, darken, lighten
from lib.parts import read_icon
from lib.shapes import circle, ellipse, rect, star, twinkle

ART = pathlib.Path(__file__).resolve().parent.parent


def load(path, name):
    found = importlib.util.spec_from_file_location(name, ART / path)
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module


fx = load("Effects/effects.family.py", "battle_effects")
ui = load("Icon/icons.family.py", "interface_icons")
UI = ui.draw_signs() | ui.draw_things()

# Career colours, as on the career badges.
CAREER_COLOURS = [colour for _, colour, _ in ui.CAREERS]
INK = "#33202a"


def emblem(markup, size, scale):
    """An effect drawn on a canvas of `size`, brought down to sit inside a tile."""
    return group(markup, scale=scale * 44 / size)


def two(markup, gap=10):
    return group(markup, x=-gap, y=gap, scale=0.8) + group(markup, x=gap, y=-gap, scale=0.8)


def three_arrows():
    arrow = fx.arrow()
    return "".join(group(arrow, y=y, x=x, scale=0.36, turn=-30) for x, y in ((-6, -14), (4, 0), (-6, 14)))


def broken_sword():
    return (group(read_icon("sword"), scale=0.6, x=-4, y=4, turn=0)
            + stroke("M-16 -6L16 -14", "#3b1f5e", 5) + form("M0 10L14 24H-14Z", RED, 3))


def backway():
    return group(fx.puff(40, "#c9c2d8"), scale=0.5, x=6, y=6) + rod("M14 -12H-14M-4 -22L-14 -12L-4 -2", WHITE, 6, 3)


def speech():
    bubble = "M-24 -18H24Q30 -18 30 -12V8Q30 14 24 14H0L-12 26V14H-24Q-30 14 -30 8V-12Q-30 -18 -24 -18Z"
    return form(bubble, WHITE) + stroke("M-16 -4h.1M0 -4h.1M16 -4h.1", INK, 7)


def target():
    return (form(circle(0, 0, 26), WHITE) + flat(circle(0, 0, 18), RED, 3) + flat(circle(0, 0, 10), WHITE, 3)
            + fill(circle(0, 0, 4), RED))


def fist_of(colour, extra):
    return extra + group(recoloured_fist(colour), scale=0.9)


def recoloured_fist(colour):
    return (form(rect(-24, -22, 48, 40, 13), colour) + outline("M-11 -21V-6M1 -21V-6M13 -21V-6M-23 -2H2Q8 8 -6 9", 3)
            + form(rect(-17, 17, 34, 12, 4), darken(colour, 0.3)))


def halo_heart():
    return (stroke(ellipse(0, -24, 16, 5), GOLD, 6) + form("M0 24C-40 -2 -22 -32 0 -12C22 -32 40 -2 0 24Z", RED)
            + fill(twinkle(-10, -4, 6), WHITE))


# Skill id order: (short name of exactly five letters, emblem).
SKILLS = [
    ("taunt", emblem(fx.anger(), 120, 1.0)), ("block", emblem(fx.heater(("#e9fbff", BLUE, "#1f4f8a")), 180, 1.6)),
    ("slash", emblem(fx.crescent(84, 36, ("#e9fbff", "#6fd6ff", "#2a6fc0")), 240, 1.45)),
    ("fireb", emblem(group(fx.comet(34, fx.FIRE), x=16, y=-6, turn=-30), 240, 2.3)),
    ("storm", emblem(fx.bolt(200, ("#fffbe0", "#ffe45c", "#c98a1a")), 200, 1.5)),
    ("enrgy", emblem(group(fx.comet(30, fx.DARK), x=16, y=-6, turn=-30), 240, 2.4)),
    ("heals", emblem(fx.cross(40, ("#e6ffd0", GREEN, "#2f7a2e")), 120, 1.0)),
    ("purif", emblem(fx.swirl(("#f0fffb", "#1f6f66", "#1f6f66")), 200, 1.8)),
    ("gheal", two(emblem(fx.cross(40, ("#e6ffd0", GREEN, "#2f7a2e")), 120, 0.9))),
    ("volly", three_arrows()), ("shoot", emblem(group(fx.arrow(), turn=-35), 180, 1.5)),
    ("farrw", emblem(group(fx.arrow(fx.FIRE), turn=-35), 180, 1.5)),
    ("bless", emblem(fx.burst(46, 5, fx.HOLY, inner=0.45), 120, 1.1)),
    ("shild", emblem(fx.shield_bubble(("#e9fbff", "#6fd6ff", "#2a6fc0")), 200, 1.35)),
    ("punsh", emblem(fx.hammer(), 180, 1.8)), ("sneak", emblem(fx.crescent(84, 36, fx.DARK), 240, 1.45)),
    ("hides", emblem(fx.puff(60, "#e6e0f0"), 140, 1.3)), ("poisn", emblem(fx.bubbles(fx.POISON), 140, 1.1)),
    ("drunk", group(UI["mug"], scale=0.85)), ("duels", group(UI["swords"], scale=0.85)), ("bluff", speech()),
    ("protc", emblem(fx.heater(fx.HOLY), 180, 1.6)), ("cures", group(read_icon("potion"), scale=0.85)),
    ("sleep", emblem(fx.moon(), 140, 1.5)), ("hswrd", emblem(group(fx.holy_sword(), turn=-45), 180, 1.5)),
    ("immor", halo_heart()), ("reviv", emblem(fx.wings(), 260, 1.7)), ("weakn", broken_sword()),
    ("backw", backway()), ("darkm", emblem(fx.orb(46, fx.DARK), 200, 2.1)), ("focus", target()),
    ("anger", fist_of(RED, emblem(fx.flame(150, fx.FIRE), 200, 1.1))),
    ("justc", fist_of(GOLD, rays(0, 0, 34, "#fffbe0", 0.8, 10))),
]
RARE_CAREERS = (0, 5, 4, 3, 1)


def skill_name(index):
    return f"sk{index:02d}_{SKILLS[index][0]}"


EDGE = rect(-32, -32, 64, 64, 14)


def tile(colour, rare=False, emblem_markup=""):
    """The tile, with the emblem kept inside its edge so that glows do not spill over the frame."""
    paint = gradient(lighten(colour, 0.3), colour, darken(colour, 0.25))
    inside = fill(EDGE, paint) + rays(0, 0, 46, lighten(colour, 0.6), 0.45, 10)
    if rare:
        inside += rays(0, 0, 46, "#fff0a0", 0.6, 14)
    frame = (stroke(EDGE, GOLD, 6) + stroke(rect(-34, -34, 68, 68, 16), INK, 3)) if rare else outline(EDGE, 4)
    return fill(EDGE, INK) + clip(EDGE, inside, emblem_markup) + frame


def skill_icon(index, rare=False):
    colour = CAREER_COLOURS[index // 3]
    extras = (fill(twinkle(24, -24, 7), WHITE) + fill(twinkle(-25, 24, 5), "#fff0a0")) if rare else ""
    return icon(tile(colour, rare, group(SKILLS[index][1], scale=0.95)), extras)


def badge(colour, markup):
    return icon(form(circle(0, 0, 32), darken(colour, 0.2), 3), form(circle(0, 0, 27), colour, 3), group(markup, scale=0.72))


STATES = [
    (BLUE, UI["defence"]), ("#8fd14a", fx.skull_mark()), ("#4a4060", UI["mask"]), (RED, fx.anger()),
    (GREEN, UI["regeneration"]), (BLUE, UI["mp"] + stroke("M14 14H26M20 8V20", WHITE, 5)),
    ("#a0203a", UI["reflect"]), ("#8c84a0", fx.puff(40, "#e6e0f0")), ("#3b4f8a", fx.moon()),
]
STATE_SCALES = [1, 0.6, 0.9, 0.8, 1, 1, 1, 0.9, 0.55]


def power(colour, markup, greater):
    ring = (burst(GOLD) + form(circle(0, 0, 33), GOLD, 3.5)) if greater else form(circle(0, 0, 33), "#c9d6e6", 3.5)
    face = form(circle(0, 0, 27), colour, 3)
    stars = fill(twinkle(24, -24, 7), WHITE) if greater else ""
    return icon(ring, face, group(markup, scale=0.7), stars)


# Picture number, then colour and emblem; two numbers per power make its plain and greater forms.
POWERS = {
    1: (RED, UI["strength"]), 3: (GREEN, UI["hp"]), 5: (TEAL, UI["regeneration"]), 7: (ORANGE, UI["fist"]),
    9: (PURPLE, UI["magic"]), 11: (BLUE, target()), 13: (GOLD, UI["speed"]), 15: (TEAL, UI["dodge"]),
    17: ("#a0203a", form("M0 -26Q22 0 20 10C16 32 -16 32 -20 10Q-22 0 0 -26Z", RED) + fill(twinkle(-8, 6, 6), WHITE)),
}
SINGLE_POWERS = {19: (PURPLE, read_icon("potion")), 20: (GOLD, read_icon("coin")), 21: (RED, UI["fast"]),
                 22: (ORANGE, fx.burst(46, 12, fx.HOLY, inner=0.5)), 23: (BLUE, read_icon("gem"))}
SINGLE_SCALES = {22: 0.6}


def kept():
    """The corner mark of a tool that keeps something through a rebirth: a green shield with a tick."""
    return group(form(ui.SHIELD, GREEN, 3.5) + stroke("M-10 0L-3 8L11 -8", WHITE, 6), x=19, y=18, scale=0.55)


def added():
    return group(form(circle(0, 0, 13), GREEN, 3) + stroke("M-7 0H7M0 -7V7", WHITE, 4.5), x=20, y=19)


# The rebirth store's special tools, in the order of their types: what each keeps, then the star key and the slot.
TOOLS = [
    ("keepJob", group(read_icon("pick"), scale=0.78, x=-4, y=-4) + kept()),
    ("keepForge", group(read_icon("anvil"), scale=0.78, x=-4, y=-4) + kept()),
    ("keepDeco", group(UI["home"], scale=0.78, x=-4, y=-4) + kept()),
    ("keepKnightsLv", group(UI["knight"], scale=0.78, x=-4, y=-4) + kept()),
    ("keepCoin", group(read_icon("coin"), scale=0.78, x=-4, y=-4) + kept()),
    ("upStarKey", group(UI["key"], scale=0.8, x=-2, y=2) + group(read_icon("star"), x=16, y=-16, scale=0.45)),
    ("addKnightNum", group(UI["knight"], scale=0.78, x=-4, y=-4) + added()),
]


def generate(out):
    for name, markup in TOOLS:
        out.sprite(f"Tool/{name}", icon(tile(PURPLE, False, markup)))
    for index in range(len(SKILLS)):
        out.sprite(f"EHSkillIcon_assets/{skill_name(index)}", skill_icon(index))
        if index // 3 in RARE_CAREERS:
            out.sprite(f"EHSkillIcon_assets/{skill_name(index)}_2", skill_icon(index, rare=True))
    out.sprite("EHSkillIcon_assets/attack", icon(tile(ORANGE, False, group(read_icon("sword"), scale=0.9, turn=40, y=4))))
    for number, ((colour, markup), scale) in enumerate(zip(STATES, STATE_SCALES), 1):
        out.sprite(f"Status/buff_{number:02d}", badge(colour, group(markup, scale=scale)))
    for number, (colour, markup) in POWERS.items():
        out.sprite(f"AbilityIcon/buff{number:02d}", power(colour, markup, False))
        out.sprite(f"AbilityIcon/buff{number + 1:02d}", power(colour, markup, True))
    for number, (colour, markup) in SINGLE_POWERS.items():
        out.sprite(f"AbilityIcon/buff{number:02d}", power(colour, group(markup, scale=SINGLE_SCALES.get(number, 1)), True))
    coin = read_icon("coin")
    out.sprite("ShareImage/Gold", icon(group(coin, x=-12, y=10, scale=0.7), group(coin, x=12, y=10, scale=0.7),
                                       group(coin, y=-10, scale=0.8)))
    gem_icon = read_icon("gem")
    out.sprite("ShareImage/diamond", icon(group(gem_icon, x=-14, y=12, scale=0.6), group(gem_icon, x=14, y=12, scale=0.6),
                                          group(gem_icon, y=-8, scale=0.8), sparkle(24, -24, 6)))
    # A gem whose glint swells, turns and fades: eight frames of a loop.
    for frame in range(8):
        phase = frame / 8
        size = 4 + 9 * (1 - abs(phase * 2 - 1))
        out.sprite(f"ShareImage/animation_zuanshi_xing/{frame:02d}",
                   icon(group(gem_icon, scale=0.9), group(fill(twinkle(0, 0, size), WHITE), x=14, y=-14, turn=45 * phase),
                        fill(twinkle(-16, 12, max(0.1, size * 0.5 - 2)), "#fff0a0")))
    arrow = form("M-12 -20L12 0L-12 20Z", GOLD, 3.5)
    out.sprite("ShareImage/sudduX3", icon(group(arrow, x=-18), group(arrow, x=0), group(arrow, x=18)))
