"""The insides of the guild, the tavern and the forge: a furnished wall above a quiet floor."""

from lib.draw import clip, document, fill, flat, form, glow, gradient, ground_shadow, group, mirrored, rod, stroke
from lib.landscape import band, cloud, peak, shards
from lib.masonry import FOOTING, banner, barrel, block, crate, emblem, flame, lantern, planks, stonework
from lib.palette import (BLUE, GOLD, GREEN, INK, LAMPLIGHT, OAK, ORANGE, PARCHMENT, PURPLE, RED, SHADOW, STEEL, STONE,
                         TEAL,
                         TIMBER, WALNUT, WHITE, darken, lighten)
from lib.shapes import arch, ellipse, polygon, rect
from vista import fireflies, sword

FLOOR = 660


def brick_wall(colour):
    bricks = (fill(rect(column * 96 - row % 2 * 48 + 3, row * 44 + 3, 90, 38, 8),
                   lighten(colour, (row * 7 + column * 5) % 4 * 0.045))
              for row in range(FLOOR // 44) for column in range(9))
    return fill(rect(0, 0, 720, FLOOR), darken(colour, 0.18)) + "".join(bricks)


def floor(colour, flagged):
    joints = "".join(f"M{360 + 70 * i} {FLOOR}L{360 + 150 * i} 1280" for i in range(-5, 6))
    if flagged:
        joints += "".join(f"M0 {FLOOR + 40 * i + 9 * i * i}H720" for i in range(1, 7))
    return (band(720, FLOOR, 1280, colour, darken(colour, 0.35)) + stroke(joints, darken(colour, 0.5), 3, 0.5)
            + band(720, FLOOR, FLOOR + 70, (SHADOW, 0.35), (SHADOW, 0)) + flat(rect(-9, FLOOR - 18, 740, 20), WALNUT))


def beam(x, y, width, height):
    return form(rect(x, y, width, height, 3), TIMBER, 3, lit=0.95)


def view(x, y, width, height, *sky):
    opening = arch(x, y, width, height)
    outside = fill(opening, gradient(*sky)) + peak(x + 14, y, 0.4, "#a3aee6") + cloud(x - 20, y - height * 0.6, 0.4)
    return (clip(opening, outside) + stroke(f"M{x} {y}v{-height}M{x - width / 2} {y - height / 2}h{width}", WALNUT, 5)
            + rod(opening, STONE, 9) + form(block(x, y + 16, width + 32, 16, 4), STONE, 3))


def bottle(x, y, colour):
    return group(form("M-5 -50H5V-34Q14 -30 14 -20V0H-14V-20Q-14 -30 -5 -34Z", colour, 2.5), flat(rect(-5, -57, 10, 8),
                                                                                                  OAK, 2),
                 fill(rect(-9, -20, 18, 12, 2), PARCHMENT), x=x, y=y)


def mug(x, y, scale=1):
    return group(rod("M12 -24q16 0 14 9t-14 7", GOLD, 4, 2.5), form(block(0, 0, 28, 32, 4), GOLD, 3),
                 form("M-16 -28Q-22 -42 -8 -40Q0 -50 8 -40Q22 -42 16 -28Z", WHITE, 2.5), x=x, y=y, scale=scale)


def guild():
    carpet = polygon((280, FLOOR), (440, FLOOR), (560, 1290), (160, 1290))
    table = (ground_shadow(360, 770, 190) + mirrored(form(block(240, 770, 26, 70), TIMBER, 3), about=360)
             + form(ellipse(360, 704, 180, 42), TIMBER) + form(ellipse(360, 690, 180, 42), OAK, lit=0.95)
             + flat("M290 668H420L444 712H272Z", PARCHMENT, 2.5) + stroke("M300 700q30 -30 54 -10t50 -8", RED, 3)
             + emblem("scroll", 474, 676, 0.7) + mug(236, 694))
    side = (view(130, 470, 110, 240, "#4fa8f0", "#e9f7f0") + fill("M76 486H186L330 900H130Z", gradient((WHITE, 0.25),
                                                                                                       (WHITE, 0)))
            + banner(250, 130, BLUE, 3) + form(rect(-10, 0, 44, FLOOR + 16), STONE, 3)
            + form(block(90, 720, 84, 60), STONE, 3) + emblem("armour", 90, 610, 1.9))
    return (brick_wall("#cdbfb4") + floor("#c4b0a8", True) + flat(carpet, "#c9403f", 7, GOLD)
            + mirrored(side, about=360)
            + beam(-9, 84, 740, 40) + glow(360, 400, 210, LAMPLIGHT, 0.7) + emblem("guild", 360, 400, 3.4)
            + lantern(360, 124, 2) + table)


def tavern():
    colours = (GREEN, RED, BLUE, PURPLE, TEAL, ORANGE)
    shelves = "".join(beam(246, y, 400, 14) + "".join(bottle(274 + 49 * i, y,
                                                             colours[(i + y) % 6]) if (i + y) % 3 else mug(272 + 49 * i, y)
                                                      for i in range(8)) for y in (350, 451))
    flags = "".join(flat(f"M{x} {y}l48 {4 - x // 84}l-22 46Z", colours[x // 60 % 6], 2.5)
                    for x, y in ((x, 190 - (x - 336) ** 2 // 2300) for x in range(6, 720, 60)))
    bar = (ground_shadow(450, 716, 270) + planks(rect(230, 574, 470, 140), TIMBER, 47)
           + form(rect(212, 552, 520, 28, 8), OAK, lit=0.96)
           + mug(300, 554, 1.4) + mug(356, 554, 1.4) + barrel(610, 554, 2.2))
    stools = "".join(ground_shadow(x, 780, 46) + rod(f"M{x - 18} 710l-8 66M{x + 18} 710l8 66M{x - 22} 750h44", TIMBER,
                                                     7)
                     + form(rect(x - 38, 690, 76, 26, 13), RED, 3) for x in (310, 450, 590))
    return (band(720, 0, FLOOR, "#e0b884", "#f7dcac") + planks(rect(-9, 520, 740, 140), "#b0703f", 40)
            + floor("#c98a52", False)
            + flat(ellipse(360, 1000, 290, 120), "#3f8a8a", 8, "#e6c078") + stroke(ellipse(360, 1000, 240, 92),
                                                                                   "#e6c078", 4, 0.7)
            + view(110, 450, 104, 170, "#3f62c9", "#f7c4cf") + flat(rect(246, 262, 400, 200), "#7d4a34") + shelves
            + "".join(beam(x, 0, 28, FLOOR) for x in (-6, 200, 698)) + beam(-9, 84, 740, 40)
            + stroke("M0 140Q350 244 720 136", INK, 3) + flags + lantern(110, 176, 1.8) + lantern(600, 176, 1.8) + bar
            + stools + barrel(60, 730, 3) + barrel(146, 750, 2.4))


def forge():
    hearth = (stonework("M250 -9H470L486 250L560 340V690H160V340L234 250Z", "#b9806b")
              + form(rect(144, 330, 432, 34, 6), FOOTING)
              + form(arch(360, 640, 290, 256), FOOTING) + flat(arch(360, 640, 236, 228), gradient("#47203f", "#d9482e"))
              + flame(300, 636, 2) + flame(424, 636, 2.2) + flame(360, 640, 3.3) + form(rect(150, 630, 420, 60, 6),
                                                                                        FOOTING)
              + emblem("anvil", 360, 220, 1.8))
    anvil = (ground_shadow(366, 940, 150) + planks("M276 934L286 860H434L444 934Q360 956 276 934Z", TIMBER, 26)
             + form("M200 752H480V790Q410 796 404 826L432 866H288L316 826Q310 802 290 796Q226 790 200 752Z", "#8f9ac0",
                    4.5)
             + stroke("M236 763H466", STEEL, 6))
    rack = (beam(14, 300, 130, 16) + "".join(group(sword(), x=x, y=296, scale=0.42) for x in (44, 114))
            + beam(590, 300, 120, 16)
            + emblem("armour", 650, 250, 1.5) + beam(590, 450, 120, 16) + emblem("pick", 650, 406, 1.3))
    return (brick_wall("#6f6488") + floor("#857894", True) + glow(360, 600, 460, ORANGE, 0.5) + hearth + rack + anvil
            + barrel(80, 760, 3) + flat(ellipse(80, 660, 38, 9), "#7fd8f5") + shards(640, 690, 1.1, TEAL)
            + crate(640, 760, 2.8)
            + form(block(560, 790, 56, 20, 4), GOLD, 3) + form(block(620, 800, 56, 20, 4), STEEL, 3)
            + fireflies((180, 340, 540, 620), 14, ORANGE))


def generate(out):
    gloom = band(720, 0, 200, (SHADOW, 0.5), (SHADOW, 0)) + band(720, 1000, 1280, (SHADOW, 0), (SHADOW, 0.45))
    for room in (guild, tavern, forge):
        out.sprite(f"Room/{room.__name__}", document(720, 1280, room(), gloom))
