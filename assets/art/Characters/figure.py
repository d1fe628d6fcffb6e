"""A knight taken apart: the hand-drawn figures of parts/ split into the pieces that a rig moves, and put together.

Every piece keeps the drawings' frame: board units, feet at (0, 0), y down, facing right.
"""

import pathlib
import re
import zlib

from lib.palette import DUSK, INK, SUNLIGHT, mix, shade

HERE = pathlib.Path(__file__).resolve().parent
PARTS = HERE / "parts"

# The pieces of a figure in drawing order, and the name of the rig slot that shows each.
PIECES = ("back", "hairBack", "rightFoot", "leftFoot", "body", "leftHand", "head", "face", "hair", "hat",
          "rightEquip", "rightHand", "leftEquip")

# Joints: where each piece turns, in the drawings' frame.
HIPS, NECK = (0, -12), (0, -58)
FRONT_SHOULDER, BACK_SHOULDER, GRIP = (24, -50), (-19, -50), (45, -38)


def elements(body):
    """The top-level elements of a run of markup, each group whole."""
    tokens, depth, start = [], 0, 0
    for match in re.finditer(r"<(/?)(\w+)[^>]*?(/?)>", body):
        closing, self_closing = match[1] == "/", match[3] == "/"
        if depth == 0 and not closing:
            start = match.start()
        if closing:
            depth -= 1
        elif not self_closing:
            depth += 1
        if depth == 0:
            tokens.append(body[start:match.end()])
    return tokens


def _d(token):
    found = re.search(r'\bd="([^"]+)"', token)
    return found[1] if found else ""


def read_drawing(path):
    """(definitions, elements) of a whole-figure drawing, its ids made unique to the file."""
    text = path.read_text(encoding="utf-8")
    text = re.sub(r'(\bid="|url\(#)', rf"\1k{zlib.crc32(path.name.encode()):x}", text)
    defs = "".join(re.findall(r"<defs>.*?</defs>", text, re.S))
    main = text[text.index(">", text.index('<g stroke-linejoin')) + 1:text.rindex("</g>")]
    return defs, elements(main)


def split(defs, tokens):
    """The pieces of a standing knight drawn in the order of parts/knight/."""
    pieces = {name: [] for name in PIECES}
    state, pending_hand = "back", 0
    for index, token in enumerate(tokens):
        d = _d(token)
        if token.startswith('<g transform="translate(13 0)"'):
            pieces["rightFoot"].append(token)
            state = "body"
            continue
        if token.startswith('<g transform="translate(-13 0)"'):
            pieces["leftFoot"].append(token)
            state = "body"
            continue
        if state == "back":
            pieces["hairBack" if d.startswith("M-42 -104") else "back"].append(token)
            continue
        if d == "M-19 -50 L-28 -32" and state != "leftHand":
            state, pending_hand = "leftHand", 5
        if d.startswith("M0 -128 C28") and state == "head":
            pieces["head"].append(token)
            if token.count('stroke="') and 'fill="none"' in token:
                state = "face"
            continue
        if token.startswith('<g transform="translate(45 -38)'):
            pieces["rightEquip"].append(token)
            state = "afterWeapon"
            continue
        if "M24 -50 L45 -38" in token and state != "rightHand":
            state, pending_hand = "rightHand", (1 if token.startswith("<g") else 5)
        if token.startswith('<g transform="translate(-26 -32)"'):
            pieces["leftEquip"].append(token)
            continue
        if state in ("leftHand", "rightHand"):
            pieces[state].append(token)
            pending_hand -= 1
            if pending_hand == 0:
                state = "head" if state == "leftHand" else "afterWeapon"
            continue
        if state == "face":
            later = tokens[index + 1:index + 5]
            if d and 'fill="none"' not in token and any(_d(t) == d and 'fill="none"' in t for t in later):
                state = "hair"
            else:
                pieces["face"].append(token)
                continue
        if state == "hair":
            pieces["hair"].append(token)
            if d and 'fill="none"' in token and 'stroke="#33202a"' in token and any(
                    _d(t) == d for t in pieces["hair"][:-1]):
                state = "hat"
            continue
        pieces[{"body": "body", "head": "head", "hat": "hat", "afterWeapon": "hat"}[state]].append(token)
    return defs, {name: "".join(markup) for name, markup in pieces.items()}


def knight_drawing():
    """The twelve part files of parts/knight/ read as one figure."""
    defs, tokens = "", []
    for path in sorted((PARTS / "knight").glob("*.svg")):
        more_defs, more = read_drawing(path)
        defs += more_defs
        tokens += more
    return defs, tokens


def career_pieces(name):
    if name == "soldier":
        return split(*knight_drawing())
    return split(*read_drawing(PARTS / "careers" / f"{name}.svg"))


def colours(markup):
    return [colour for colour in dict.fromkeys(re.findall(r"#[0-9a-f]{6}\b", markup)) if colour != INK]


def swap(markup, table):
    """Replaces colours all at once: {old: new}."""
    return re.sub(r"#[0-9a-f]{6}\b", lambda match: table.get(match[0], match[0]), markup)


def tone_table(old, new):
    """A base colour, its shade and its highlight, by the board's rule, mapped to another's."""
    return {old: new, shade(old): shade(new), mix(old, SUNLIGHT, 0.42): mix(new, SUNLIGHT, 0.42),
            mix(old, DUSK, 0.27): mix(new, DUSK, 0.27)}


def hair_tones(colour):
    """Base, shade and streak of a head of hair."""
    return colour, mix(colour, DUSK, 0.27), mix(colour, SUNLIGHT, 0.55)


def recolour_hair(markup, colour):
    found = colours(markup)
    table = dict(zip(found[:3], hair_tones(colour)))
    return swap(markup, table)
