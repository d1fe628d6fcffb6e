"""Battle effects and projectiles. Each is one still that an effect's animation scales, turns and fades; projectiles
point right. Bright cores, coloured rims in a dark tint of themselves, soft glows behind."""

from lib.draw import document, fill, flat, form, glow, group, mirrored, rays, rod, stroke
from lib.palette import BLUE, GOLD, GREEN, INK, ORANGE, PURPLE, RED, TEAL, WHITE, darken, lighten, shade
from lib.shapes import circle, ellipse, polar, polygon, star, twinkle

PURE = "#ffffff"
FIRE = ("#ffe45c", ORANGE, "#e0452f")
ICE = ("#e9fbff", "#8fe3ff", "#2f8fd0")
DARK = ("#d7b8ff", "#7a3fc8", "#33204f")
POISON = ("#e6ff9a", "#8fd14a", "#3f7a2e")
HOLY = ("#fffbe0", "#ffe27a", "#e09129")
WATER = ("#e3f6ff", "#5cc8ff", "#2a6fc0")


def rimmed(path, colour, line=3):
    """Light drawn with a rim in a dark tint of itself, never in ink."""
    return flat(path, colour, line, darken(colour, 0.45))


def sparkles(points, colour=PURE):
    return "".join(fill(twinkle(x, y, r), colour) for x, y, r in points)


def burst(radius, tips, colours, inner=0.34):
    """A spiky star of light: outer tips, an inner star and a white heart."""
    outer, middle, rim = colours
    return (glow(0, 0, radius * 1.3, outer, 0.7)
            + flat(star(0, 0, radius, radius * inner, tips), middle, 3, rim)
            + fill(star(0, 0, radius * 0.62, radius * 0.62 * inner * 1.1, tips), outer)
            + fill(circle(0, 0, radius * 0.2), PURE))


def crescent(radius, thickness, colours, sweep=150):
    """A slash: a moon-shaped sweep of light bowed to the right, thick in the middle and sharp at both ends."""
    outer, middle, rim = colours

    def blade(r, t):
        start, end = 90 - sweep / 2, 90 + sweep / 2
        p, q = polar(0, 0, r, start), polar(0, 0, r, end)
        c1, c2 = polar(0, 0, r + t * 2.4, 90 - sweep / 4), polar(0, 0, r + t * 2.4, 90 + sweep / 4)
        d1, d2 = polar(0, 0, r * 0.98, 90 + sweep / 4), polar(0, 0, r * 0.98, 90 - sweep / 4)
        return (f"M{p[0]:.1f} {p[1]:.1f}C{c1[0]:.1f} {c1[1]:.1f} {c2[0]:.1f} {c2[1]:.1f} {q[0]:.1f} {q[1]:.1f}"
                f"C{d1[0]:.1f} {d1[1]:.1f} {d2[0]:.1f} {d2[1]:.1f} {p[0]:.1f} {p[1]:.1f}Z")

    return group(flat(blade(radius, thickness), middle, 3, rim), fill(blade(radius, thickness * 0.62), outer),
                 fill(blade(radius, thickness * 0.3), PURE), x=-radius * 0.75)


def flame(height, colours):
    outer, middle, rim = colours
    h = height
    body = (f"M0 {h * 0.42:.1f}C{-h * 0.42:.1f} {h * 0.42:.1f} {-h * 0.46:.1f} {h * 0.02:.1f} {-h * 0.2:.1f} {-h * 0.2:.1f}"
            f"C{-h * 0.18:.1f} {-h * 0.02:.1f} {-h * 0.06:.1f} {-h * 0.02:.1f} {-h * 0.04:.1f} {-h * 0.14:.1f}"
            f"C{-h * 0.06:.1f} {-h * 0.34:.1f} {h * 0.06:.1f} {-h * 0.46:.1f} {h * 0.08:.1f} {-h * 0.58:.1f}"
            f"C{h * 0.16:.1f} {-h * 0.36:.1f} {h * 0.46:.1f} {-h * 0.18:.1f} {h * 0.4:.1f} {h * 0.1:.1f}"
            f"C{h * 0.36:.1f} {h * 0.34:.1f} {h * 0.2:.1f} {h * 0.42:.1f} 0 {h * 0.42:.1f}Z")
    return (glow(0, h * 0.05, h * 0.62, middle, 0.55) + rimmed(body, middle)
            + group(fill(body, outer), y=h * 0.12, scale=0.62) + group(fill(body, PURE), y=h * 0.25, scale=0.28))


def bolt(length, colours):
    outer, middle, rim = colours
    s = length / 200
    path = polygon(*((x * s, y * s) for x, y in
                     ((14, -100), (-34, -6), (-4, -6), (-24, 100), (36, -20), (6, -20), (30, -100))))
    return glow(0, 0, 90 * s, outer, 0.6) + flat(path, middle, 3.5, rim) + group(fill(path, PURE), scale=0.5, x=2 * s)


def orb(radius, colours, wisps=True):
    outer, middle, rim = colours
    tails = "".join(group(fill(f"M0 {-radius * 0.6:.1f}Q{radius * 1.1:.1f} {-radius:.1f} {radius * 1.5:.1f} "
                                f"{-radius * 0.2:.1f}Q{radius * 0.9:.1f} {-radius * 0.4:.1f} 0 0Z", middle, 0.7),
                          turn=turn) for turn in (0, 120, 240)) if wisps else ""
    return (glow(0, 0, radius * 1.8, outer, 0.7) + tails + rimmed(circle(0, 0, radius), middle, 3.5)
            + fill(circle(-radius * 0.12, -radius * 0.12, radius * 0.66), outer)
            + fill(circle(-radius * 0.3, -radius * 0.32, radius * 0.22), PURE))


def comet(head, colours, tail=2.6):
    """A glowing ball flying right with a tapering trail."""
    outer, middle, rim = colours
    r = head
    trail = f"M{r * 0.2:.1f} {-r:.1f}Q{-r * tail * 0.6:.1f} {-r * 0.9:.1f} {-r * tail:.1f} 0Q{-r * tail * 0.6:.1f} {r * 0.9:.1f} {r * 0.2:.1f} {r:.1f}Z"
    inner = f"M{r * 0.2:.1f} {-r * 0.55:.1f}Q{-r * tail * 0.4:.1f} {-r * 0.4:.1f} {-r * tail * 0.75:.1f} 0Q{-r * tail * 0.4:.1f} {r * 0.4:.1f} {r * 0.2:.1f} {r * 0.55:.1f}Z"
    return (glow(0, 0, r * 2, outer, 0.6) + fill(trail, middle, 0.8) + fill(inner, outer, 0.9)
            + orb(r, colours, wisps=False))


def arrow(colours=None):
    shaft = rod("M-70 0H44", "#c47c40", 5, 3)
    fletch = mirrored(flat("M-72 0L-84 -14H-62L-52 0Z", WHITE, 3), about=0)
    fletch = flat("M-56 0L-80 -16H-64L-46 0Z", RED, 3) + flat("M-56 0L-80 16H-64L-46 0Z", shade(RED), 3)
    head = form("M40 -12L66 0L40 12L46 0Z", "#c9d6e6", 3)
    blaze = group(flame(60, colours), x=48, turn=90) if colours else ""
    return blaze + shaft + fletch + head


def cross(size, colours):
    outer, middle, rim = colours
    a, b = size, size * 0.34
    path = polygon((-b, -a), (b, -a), (b, -b), (a, -b), (a, b), (b, b), (b, a), (-b, a), (-b, b), (-a, b), (-a, -b), (-b, -b))
    return glow(0, 0, size * 1.7, outer, 0.7) + form(path, middle, 3.5, darken(middle, 0.45)) + glint_bar(size)


def glint_bar(size):
    return fill(f"M{-size * 0.2:.1f} {-size * 0.85:.1f}h{size * 0.16:.1f}v{size * 0.5:.1f}h{-size * 0.16:.1f}Z", PURE, 0.8)


def up_arrow(colour):
    path = "M0 -46L34 -6H14V40H-14V-6H-34Z"
    return glow(0, 0, 62, lighten(colour, 0.5), 0.6) + form(path, colour, 3.5, darken(colour, 0.45))


def shield_bubble(colours):
    outer, middle, rim = colours
    return (fill(circle(0, 0, 92), middle, 0.22) + stroke(circle(0, 0, 92), rim, 4, 0.7)
            + stroke(circle(0, 0, 84), outer, 5, 0.8)
            + fill("M-64 -40Q-40 -78 4 -82Q-42 -62 -56 -28Z", PURE, 0.75)
            + sparkles(((58, -52, 12), (-60, 50, 8))))


def heater(colours):
    outer, middle, rim = colours
    path = "M0 -58Q26 -44 50 -44Q54 30 0 60Q-54 30 -50 -44Q-26 -44 0 -58Z"
    return (glow(0, 0, 90, outer, 0.6) + flat(path, middle, 4, rim)
            + group(fill(path, outer), scale=0.66) + fill(twinkle(0, -2, 22), PURE))


def puff(radius, colour):
    lobes = ((-0.5, 0.1, 0.5), (0.45, 0.15, 0.48), (0, -0.25, 0.6), (-0.15, 0.35, 0.45), (0.3, 0.4, 0.38))
    shape = "".join(circle(x * radius, y * radius, r * radius) for x, y, r in lobes)
    return fill(shape, darken(colour, 0.25)) + group(fill(shape, colour), x=-radius * 0.06, y=-radius * 0.08,
                                                       scale=0.9) + fill(circle(-radius * 0.2, -radius * 0.45,
                                                                                radius * 0.16), PURE, 0.6)


def moon():
    path = "M20 -40A44 44 0 1 0 40 24A36 36 0 1 1 20 -40Z"
    return (glow(0, 0, 80, "#c8d8ff", 0.5) + form(path, "#ffe27a", 3.5, "#a0703a")
            + sparkles(((38, -38, 12), (52, -6, 8), (-46, -40, 7)), "#fffbe0"))


def anger():
    mark = "M-8 -30Q-8 -8 -30 -8M8 -30Q8 -8 30 -8M-8 30Q-8 8 -30 8M8 30Q8 8 30 8"
    return glow(0, 0, 60, "#ffb0a0", 0.5) + rod(mark, RED, 9, 3.5)


def tornado():
    rings = ""
    for i in range(6):
        width = 22 + i * 13
        y = 60 - i * 22
        rings += stroke(ellipse(i * 3, y, width, 9 + i * 1.5), "#7d9bd8", 10, 0.9) + stroke(ellipse(i * 3, y, width, 9 + i * 1.5), "#e9f4ff", 5)
    return glow(0, 0, 96, "#d8ecff", 0.5) + rings + sparkles(((-60, -40, 9), (70, 10, 7)))


def splash(colours):
    outer, middle, rim = colours
    crown = "M-70 30Q-60 -10 -44 -40Q-40 -6 -26 4Q-20 -50 0 -72Q16 -48 24 0Q40 -10 46 -44Q60 -12 70 30Z"
    drops = "".join(circle(x, y, r) for x, y, r in ((-56, -58, 8), (58, -64, 7), (10, -92, 9), (-24, -84, 5)))
    return (glow(0, 0, 100, outer, 0.6) + flat(crown, middle, 3.5, rim) + group(fill(crown, outer), y=12, scale=0.7)
            + flat(drops, middle, 2.5, rim) + fill(ellipse(0, 32, 74, 12), rim, 0.5))


def shard(colours):
    outer, middle, rim = colours
    path = "M70 0L20 -18L-60 -10L-70 0L-60 10L20 18Z"
    return (glow(0, 0, 38, outer, 0.5) + flat(path, middle, 3.5, rim) + fill("M62 0L20 -12L-50 -4L20 -2Z", outer)
            + fill("M50 -2L22 -8L-20 -4Z", PURE))


def crystals(colours):
    outer, middle, rim = colours
    spike = "M0 -70L16 -20L10 40H-10L-16 -20Z"
    return (glow(0, 0, 100, outer, 0.5) + "".join(group(flat(spike, middle, 3, rim), group(fill(spike, outer), x=-3,
                                                                                                scale=0.55),
                                                        x=x, y=y, turn=turn, scale=s)
                                                  for x, y, turn, s in ((-40, 20, -30, 0.7), (40, 22, 28, 0.75),
                                                                        (0, 0, 0, 1)))
            + sparkles(((30, -50, 10), (-36, -30, 7))))


def beam(colours):
    outer, middle, rim = colours
    return (fill("M-40 -160H40L56 120H-56Z", middle, 0.45) + fill("M-22 -160H22L30 120H-30Z", outer, 0.85)
            + fill("M-8 -160H8L10 120H-10Z", PURE) + fill(ellipse(0, 120, 80, 18), outer, 0.7)
            + sparkles(((-44, 40, 10), (46, -20, 12), (-30, -90, 8))))


def holy_sword():
    blade = "M80 0L48 -11H-24V11H48Z"
    return (glow(10, 0, 48, "#fffbe0", 0.7) + form(blade, "#fffbe0", 3.5, "#e09129")
            + rod("M-24 -26V26", GOLD, 8, 3) + rod("M-30 0H-60", "#c47c40", 8, 3) + form(circle(-64, 0, 9), GOLD, 3)
            + fill("M70 -2L46 -6H-18V-2Z", PURE))


def hammer():
    head = "M-26 -36H26Q34 -36 34 -28V-4Q34 4 26 4H-26Q-34 4 -34 -4V-28Q-34 -36 -26 -36Z"
    return (glow(0, 0, 78, "#fffbe0", 0.7) + rod("M0 4V64", "#c47c40", 10, 3)
            + form(head, GOLD, 4, "#a0703a") + fill(star(0, -16, 12, 5), PURE)) 


def wings():
    wing = "M8 0Q40 -70 110 -60Q96 -40 82 -36Q104 -26 84 -10Q96 0 70 10Q70 24 40 22Q20 24 8 0Z"
    return (glow(0, -10, 100, "#fffbe0", 0.7) + mirrored(form(wing, WHITE, 3.5, "#a0703a"))
            + stroke(ellipse(0, -70, 34, 10), GOLD, 9) + stroke(ellipse(0, -70, 34, 10), "#fff3a0", 4)
            + sparkles(((0, 30, 16), (-70, 40, 8), (74, 36, 9))))


def rune_circle(colours):
    outer, middle, rim = colours
    ticks = "".join(f"M{polar(0, 0, 78, a)[0]:.1f} {polar(0, 0, 78, a)[1]:.1f}L{polar(0, 0, 92, a)[0]:.1f} "
                    f"{polar(0, 0, 92, a)[1]:.1f}" for a in range(0, 360, 30))
    return (glow(0, 0, 110, outer, 0.5) + stroke(ellipse(0, 0, 96, 96), middle, 6) + stroke(ellipse(0, 0, 74, 74), middle, 4)
            + stroke(ticks, outer, 4) + stroke(star(0, 0, 70, 28, 6), outer, 4, 0.9)
            + "".join(fill(circle(*polar(0, 0, 85, a), 5), PURE) for a in range(15, 360, 60)))


def bubbles(colours):
    outer, middle, rim = colours
    return "".join(flat(circle(x, y, r), middle, 2.5, rim) + fill(circle(x - r * 0.35, y - r * 0.35, r * 0.3), PURE, 0.8)
                   for x, y, r in ((-30, 30, 22), (20, 10, 28), (-10, -36, 16), (34, -40, 11)))


def skull_mark():
    head = "M-30 4C-34 -40 34 -40 30 4Q30 16 18 18V30H-18V18Q-30 16 -30 4Z"
    return (glow(0, 0, 58, POISON[1], 0.6) + form(head, "#c8f08a", 3.5, "#3f7a2e")
            + fill(ellipse(-12, -2, 8, 9), "#3f7a2e") + fill(ellipse(12, -2, 8, 9), "#3f7a2e"))


def swirl(colours):
    outer, middle, rim = colours
    arms = "".join(group(stroke("M0 0Q40 -10 60 -50", middle, 10, 0.85), stroke("M0 0Q40 -10 60 -50", outer, 4),
                         turn=t) for t in range(0, 360, 72))
    return glow(0, 0, 100, outer, 0.6) + arms + sparkles(((0, 0, 20), (50, 40, 9), (-50, -30, 8)))


def ink():
    blot = ("M0 -40Q14 -40 16 -24Q30 -34 36 -18Q30 -6 40 4Q36 22 18 20Q14 40 0 34Q-16 40 -18 22Q-38 24 -38 6"
            "Q-44 -10 -26 -16Q-30 -36 0 -40Z")
    drops = "".join(circle(x, y, r) for x, y, r in ((44, -34, 6), (-44, 32, 5), (30, 40, 4)))
    return flat(blot + drops, "#3d3552", 3, "#1e1430") + fill(ellipse(-10, -14, 9, 6), "#6a5f85")


def dust():
    return puff(46, "#efe4d2")


# name: (width, height, markup)
def reticle(colour, dark):
    """A hunter's mark over a unit: a ring with four notches and a bead at its heart."""
    ticks = "".join(f"M{x1} {y1}L{x2} {y2}" for x1, y1, x2, y2 in
                    ((0, -46, 0, -30), (0, 30, 0, 46), (-46, 0, -30, 0), (30, 0, 46, 0)))
    return (glow(0, 0, 50, colour, 0.35) + stroke(circle(0, 0, 36), INK, 12) + stroke(circle(0, 0, 36), colour, 6)
            + stroke(ticks, INK, 11) + stroke(ticks, colour, 5) + form(circle(0, 0, 9), colour, 3, dark=dark))


def effects():
    return {
        "slash": (240, 240, crescent(84, 36, ("#e9fbff", "#6fd6ff", "#2a6fc0"))),
        "slash-gold": (240, 240, crescent(84, 36, HOLY)),
        "slash-red": (240, 240, crescent(84, 40, ("#ffe0c0", RED, "#8e2030"))),
        "slash-dark": (240, 240, crescent(84, 36, DARK)),
        "claw": (200, 200, "".join(group(crescent(70, 14, ("#ffe0c0", RED, "#8e2030"), sweep=100), x=x, y=-x * 0.3,
                                         turn=-30) for x in (-26, 0, 26))),
        "hit": (200, 200, burst(58, 8, ("#fff08a", ORANGE, "#c9402a"))
                + sparkles(((-56, 46, 11), (60, -60, 13), (-40, -60, 8)))),
        "hit-magic": (200, 200, burst(58, 8, ("#f0dcff", PURPLE, "#4a2a8a"))
                      + sparkles(((-56, 46, 11), (60, -60, 13)))),
        "hit-dark": (200, 200, burst(58, 6, DARK, inner=0.28)),
        "spark": (80, 80, glow(0, 0, 36, "#fff08a", 0.7) + fill(twinkle(0, 0, 30), PURE)),
        "heal": (160, 160, cross(40, ("#e6ffd0", GREEN, "#2f7a2e")) + sparkles(((48, -50, 12), (-54, 44, 9)))),
        "mana": (160, 160, glow(0, 0, 70, "#cfe9ff", 0.7)
                 + form("M0 -52Q40 -4 38 18C32 58 -32 58 -38 18Q-40 -4 0 -52Z", BLUE, 3.5, "#1f4f8a")
                 + fill(ellipse(-14, 10, 7, 12), PURE, 0.8) + sparkles(((46, -40, 10),))),
        "buff-up": (160, 160, up_arrow(GOLD) + sparkles(((46, -44, 10), (-48, 30, 8)))),
        "buff-hp": (160, 160, up_arrow(GREEN)),
        "buff-mp": (160, 160, up_arrow(BLUE)),
        "bless": (200, 200, rays(0, 0, 96, "#ffe27a", 0.7, 12) + burst(46, 5, HOLY, inner=0.45)),
        "shield": (200, 200, shield_bubble(("#e9fbff", "#6fd6ff", "#2a6fc0"))),
        "block": (180, 180, heater(("#e9fbff", BLUE, "#1f4f8a"))),
        "protect": (180, 180, heater(HOLY)),
        "taunt": (120, 120, anger()),
        "sleep": (160, 160, moon()),
        "hide": (160, 140, puff(60, "#c9c2d8") + puff(30, "#e6e0f0")),
        "dust": (120, 100, dust()),
        "speed-lines": (200, 100, "".join(stroke(f"M{x} {y}H{x + length}", WHITE, 6, 0.9)
                                          for x, y, length in ((-80, -30, 90), (-60, 0, 120), (-90, 30, 80)))),
        "poison": (140, 140, bubbles(POISON)),
        "poison-mark": (120, 120, skull_mark()),
        "ink": (120, 120, ink()),
        "lightning": (190, 240, bolt(200, ("#fffbe0", "#ffe45c", "#c98a1a"))),
        "lightning-dark": (190, 240, bolt(200, DARK)),
        "fireball": (240, 150, group(comet(34, FIRE), x=40)),
        "energy": (240, 120, group(comet(30, DARK), x=44)),
        "frost-bolt": (200, 80, shard(ICE)),
        "arrow": (180, 60, arrow()),
        "fire-arrow": (180, 80, arrow(FIRE)),
        "holy-sword": (200, 100, holy_sword()),
        "heaven-sword": (280, 180, glow(0, 0, 88, "#fff3b0", 0.75) + rays(0, 0, 90, "#ffe27a", 0.9, 12)
                         + group(wings(), x=-46, scale=0.45) + group(holy_sword(), scale=1.15)),
        "holy-hammer": (160, 180, hammer()),
        "flame": (160, 200, flame(150, FIRE)),
        "ice": (200, 200, crystals(ICE)),
        "water": (200, 200, splash(WATER)),
        "dark": (200, 200, orb(46, DARK)),
        "light": (200, 360, beam(HOLY)),
        "tornado": (200, 200, tornado()),
        "purify": (200, 200, swirl(("#f0fffb", TEAL, "#1f6f66"))),
        "revive": (280, 220, group(wings(), y=20)),
        "cast": (220, 220, rune_circle(("#f0dcff", PURPLE, "#4a2a8a"))),
        "cast-gold": (220, 220, rune_circle(HOLY)),
        "mark-weak": (120, 120, reticle(RED, "#8e2030")),
        "mark-focus": (120, 120, reticle(GOLD, "#8a5a10")),
        "cast-green": (220, 220, rune_circle(("#e6ffd0", GREEN, "#2f7a2e"))),
    }


def generate(out):
    for name, (width, height, markup) in effects().items():
        out.sprite(f"Effects/{name}", document(width, height, markup, origin=(width / 2, height / 2)))
