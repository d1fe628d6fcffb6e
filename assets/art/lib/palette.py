"""The game's colours, and how a colour's shade and highlight follow from it."""

INK = "#33202a"
WHITE = "#fffaf0"
WELL = "#2b2035"
PARCHMENT = "#fbeccb"
INSET = "#e9cf9c"
TIMBER = "#9a5d33"
OAK = "#c47c40"
WALNUT = "#5c3526"
GOLD = "#ffc83d"
STEEL = "#c9d6e6"
STONE = "#e6dccb"
SKIN = "#ffd9b3"
RED = "#ea4f45"
ORANGE = "#ff9f2e"
GREEN = "#6cc644"
TEAL = "#35c7b4"
BLUE = "#3f9fee"
PURPLE = "#a262e8"
PINK = "#ff8fbd"
GREY = "#a9a29f"
LAMPLIGHT = "#ffe27a"
SHADOW = "#26203f"
DUSK = "#3b1f5e"
SUNLIGHT = "#fffbe0"

RARITIES = ("#b3a79b", GREEN, BLUE, PURPLE, ORANGE, "#f2466b")

# Warm colours turn muddy under the general rule, so their shades are picked by hand.
PICKED_SHADES = {GOLD: "#e09129", STEEL: "#a3a5c1", STONE: "#b8a9ae", SKIN: "#f0b898", ORANGE: "#de7326",
                 PARCHMENT: "#e9cda4", GREEN: "#4f9f44", WHITE: "#d9d0dc"}


def mix(colour, other, amount):
    """The colour that lies `amount` (0 to 1) of the way from one "#rrggbb" to the other."""
    pairs = zip(bytes.fromhex(colour[1:]), bytes.fromhex(other[1:]))
    return "#" + bytes(round(a + (b - a) * amount) for a, b in pairs).hex()


def shade(colour):
    return PICKED_SHADES.get(colour) or mix(colour, DUSK, 0.27)


def highlight(colour):
    return mix(colour, SUNLIGHT, 0.42)


def darken(colour, amount):
    return mix(colour, DUSK, amount)


def lighten(colour, amount):
    return mix(colour, SUNLIGHT, amount)
