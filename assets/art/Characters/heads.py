"""Faces, hair and skins that any knight's head can take, in the drawings' frame (feet at (0, 0), y down)."""

from figure import colours, hair_tones, swap
from lib.palette import DUSK, INK, mix

HEAD = "M0 -128 C28 -128 44 -112 44 -90 C45 -66 30 -55 4 -55 C-26 -55 -43 -66 -43 -90 C-43 -112 -28 -128 0 -128Z"
BROWN = "#8a4b2a"


class Skins:
    """(base, shade) pairs; the first is the drawings' own. A tone's number is the same wherever it is used: in the
    faces' table, and in the `-skin<N>` copies of the pictures that show bare skin."""
    tones = (("#ffd9b3", "#f0b898"), ("#eebc8e", "#be9281"), ("#e3ad82", "#b68778"), ("#c98f66", "#c98260"))

    def to(self, index):
        """Every tone's base and shade replaced by those of one, together."""
        base, shade = self.tones[index]
        return {old: new for pair in self.tones for old, new in zip(pair, (base, shade))}

    def table(self, head, index):
        """The same, and the head's own pair too where a drawing gave it a shade of its own."""
        shade_now, base_now = colours(head)[:2]
        base, shade = self.tones[index]
        return {base_now: base, shade_now: shade} | self.to(index)

    def bare(self, markup):
        """Whether the markup shows bare skin of any tone."""
        return not set(colours(markup)).isdisjoint(c for pair in self.tones for c in pair)

    def of(self, markup):
        """The number of the tone whose base the markup shows, or None where it shows no bare skin."""
        found = set(colours(markup))
        return next((index for index, (base, _) in enumerate(self.tones) if base in found), None)


SKINS = Skins()


def in_every_skin(out, path, svg):
    """A picture, and where it shows bare skin a copy `<path>-skin<N>` in each other skin tone, its bases and shades
    replaced together: the game dresses a knight in the copy of its face's tone."""
    out.sprite(path, svg)
    if not SKINS.bare(svg):
        return
    own = SKINS.of(svg)
    for tone in range(len(SKINS.tones)):
        if tone != own:
            out.sprite(f"{path}-skin{tone}", swap(svg, SKINS.to(tone)))


EYES = ("#4aa8ff", "#6cc644", "#c58bff", "#a0652e", "#35c7b4", "#ea4f45", "#ffc83d")
FACES = ("brave", "smile", "cheer")


def _eye(x, rx, iris):
    return (f'<ellipse cx="{x}" cy="-85" rx="{rx}" ry="10" fill="{INK}"/>'
            f'<ellipse cx="{x + 0.3}" cy="-81" rx="{rx - 2.2}" ry="4.6" fill="{iris}"/>'
            f'<ellipse cx="{x + 0.3}" cy="-84" rx="2.8" ry="4" fill="{INK}"/>'
            f'<circle cx="{x - 1.8}" cy="-89.5" r="2.9" fill="#ffffff"/>'
            f'<circle cx="{x + 2.6}" cy="-80" r="1.2" fill="#ffffff"/>')


BLUSH = ('<ellipse cx="-14" cy="-72" rx="8" ry="4.5" fill="#ff7b7b" opacity="0.5"/>'
         '<ellipse cx="35" cy="-72" rx="5.5" ry="4.5" fill="#ff7b7b" opacity="0.5"/>')
SMILE = f'<path d="M7 -69 Q13 -64 18 -70" fill="none" stroke="{INK}" stroke-width="2.8"/>'


def face_markup(kind, iris, skin="#ffd9b3"):
    eyes = _eye(-4, 7, iris) + _eye(26, 6.2, iris)
    if kind == "brave":
        return (BLUSH + eyes + f'<path d="M-14 -100 L6 -100 L6 -91 L-14 -97Z M17 -100 L35 -100 L35 -97 L17 -91Z" '
                f'fill="{skin}"/><path d="M-13 -97 L4 -92 M19 -92 L34 -97" fill="none" stroke="{INK}" '
                f'stroke-width="3.5"/>' + SMILE)
    if kind == "smile":
        return (BLUSH + eyes + f'<path d="M-14 -91 Q-6 -98 2 -93 M20 -93 Q28 -98 35 -91" fill="none" stroke="{INK}" '
                f'stroke-width="3"/>' + SMILE)
    return (BLUSH + f'<path d="M-12 -82 Q-4 -93 4 -82 M19 -82 Q26 -93 33 -82" fill="none" stroke="{INK}" '
            f'stroke-width="4"/><path d="M6 -71 L19 -71 Q18 -61 12 -61 Q7 -61 6 -71Z" fill="#c73b4a" '
            f'stroke="{INK}" stroke-width="2.5"/>')


SHAPES = {
    "spiky": "M-40 -68 C-56 -90 -50 -134 -4 -135 C34 -138 54 -114 46 -84 L38 -103 L29 -110 L18 -99 L10 -112 L-4 -101 "
             "L-12 -111 L-25 -92 L-29 -76 L-34 -84Z",
    "bob": "M-30 -58 C-62 -64 -56 -136 -2 -136 C44 -138 58 -96 44 -68 Q42 -90 36 -102 L20 -100 L16 -110 L11 -100 "
           "L-8 -100 L-11 -108 L-15 -99 L-24 -97 Q-28 -76 -30 -58Z",
    "long": "M-36 -58 C-60 -84 -52 -136 -2 -136 C38 -138 58 -108 43 -68 Q44 -98 16 -114 Q4 -98 -24 -96 Q-24 -74 "
            "-36 -58Z",
    "crop": "M-42 -76 C-52 -108 -36 -137 0 -137 C36 -138 52 -112 46 -82 L40 -97 Q30 -106 14 -104 L8 -110 L0 -103 "
            "Q-16 -104 -28 -98 Q-36 -92 -42 -76Z",
    "swept": "M-42 -70 C-58 -100 -44 -137 -2 -137 C36 -139 56 -116 46 -84 Q38 -102 18 -110 Q4 -96 -22 -97 "
             "Q-32 -92 -34 -80Z",
}
SHAPES["buns"] = SHAPES["bob"]
LONG_BACK = ("M-42 -104 C-62 -80 -50 -60 -58 -38 Q-44 -34 -38 -42 Q-30 -32 -18 -40 L34 -44 Q46 -40 52 -48 "
             "C46 -66 54 -84 42 -104Z")
MALE, FEMALE = ("spiky", "crop", "swept"), ("bob", "long", "buns")
HAIRS = MALE + FEMALE


def hair_markup(kind, colour=BROWN):
    """(hair over the face, hair behind the body) of one style, in its colour."""
    base, dark, streak = hair_tones(colour)
    d = SHAPES[kind]
    buns = ""
    if kind == "buns":
        buns = "".join(f'<circle cx="{x}" cy="-132" r="15" fill="{dark}"/><circle cx="{x - 2}" cy="-134" r="12" '
                       f'fill="{base}"/><circle cx="{x}" cy="-132" r="15" fill="none" stroke="{INK}" stroke-width="4"/>'
                       for x in (-34, 30))
    side = "M-42 -96 Q-44 -82 -38 -70" if kind in ("spiky", "bob", "buns", "long") else "M-43 -100 Q-45 -90 -42 -82"
    front = (f'<path d="{d}" fill="{base}"/><path d="{side}" fill="none" stroke="{dark}" '
             f'stroke-width="6"/><path d="M-32 -114 Q-24 -126 -10 -127 M0 -128 L6 -127" fill="none" stroke="{streak}" '
             f'stroke-width="4.5"/><path d="{d}" fill="none" stroke="{INK}" stroke-width="4"/>' + buns)
    back = (f'<path d="{LONG_BACK}" fill="{mix(base, DUSK, 0.14)}" stroke="{INK}" stroke-width="4"/>'
            if kind == "long" else "")
    return front, back


def recolour_back_hair(markup, colour):
    found = colours(markup)
    return markup.replace(found[0], mix(colour, DUSK, 0.14)) if found else markup


def eyes_shut(face):
    """The face with its eyes closed, for blinking: the open eyes give way to lashes."""
    parts = face.split("/>")
    kept = [part for part in parts if 'ry="10"' not in part and 'ry="4.6"' not in part
            and 'ry="4"' not in part and "#ffffff" not in part]
    if len(kept) == len(parts):
        return face
    return "/>".join(kept) + (f'<path d="M-12 -84 Q-4 -78 4 -84 M19 -84 Q26 -78 33 -84" fill="none" stroke="{INK}" '
                              f'stroke-width="4"/>')
