"""Rig files: bones, slots and named animations, written in canvas units (1.5 per board unit, y up)."""

import re

from lib.shapes import number

SCALE = 1.5


def canvas(x, y):
    """A point of the drawings' frame (board units, y down) in canvas units."""
    return x * SCALE, -y * SCALE


def pair(x, y):
    return f"{number(x)} {number(y)}"


class Checked:
    """Hands sprites and files on to the build and refuses a rig that names a sprite nobody drew."""

    def __init__(self, out):
        self.out, self.sprites, self.wanted = out, set(), {}

    def sprite(self, path, svg):
        if path in self.sprites:
            raise ValueError(f"two pictures for Sprites/{path}")
        self.sprites.add(path)
        self.out.sprite(path, svg)

    def file(self, path, text):
        for sprite in re.findall(r'sprite="Sprites/([^"]+)"', text):
            self.wanted.setdefault(sprite, path)
        self.out.file(path, text)

    def finish(self, elsewhere=()):
        missing = sorted(set(self.wanted) - self.sprites - set(elsewhere))
        if missing:
            raise ValueError(f"{self.wanted[missing[0]]} shows Sprites/{missing[0]}, which is not drawn")


class Rig:
    def __init__(self, name, default="idle"):
        self.name, self.default = name, default
        self.bones, self.slots, self.animations = [], [], []

    def bone(self, name, parent=None, at=(0, 0), parent_at=(0, 0)):
        """A bone whose pivot lies at `at` in the drawings' frame; `parent_at` is the parent's pivot."""
        x, y = canvas(at[0] - parent_at[0], at[1] - parent_at[1])
        link = f' parent="{parent}"' if parent else ""
        self.bones.append(f'  <bone name="{name}"{link} pos="{pair(x, y)}"/>')

    def slot(self, name, bone, sprite, centre, pivot, alpha=1):
        """A slot whose sprite's centre lies at `centre` and whose bone turns about `pivot`, both in board units."""
        x, y = canvas(centre[0] - pivot[0], centre[1] - pivot[1])
        extra = "" if alpha == 1 else f' alpha="{number(alpha)}"'
        self.slots.append(f'  <slot name="{name}" bone="{bone}" sprite="{sprite}" pos="{pair(x, y)}"{extra}/>')

    def animation(self, name, length, keys, loop=False, events=()):
        """keys: (target, time, attributes), target "bone:NAME" or "slot:NAME", attributes a dict of strings."""
        lines = [f'  <animation name="{name}" length="{number(length)}" loop="{str(loop).lower()}">']
        for target, time, attributes in keys:
            kind, label = target.split(":")
            extra = "".join(f' {key}="{value}"' for key, value in attributes.items())
            lines.append(f'    <key {kind}="{label}" time="{number(time)}"{extra}/>')
        lines += [f'    <event time="{number(time)}" name="{event}"/>' for time, event in events]
        lines.append("  </animation>")
        self.animations.append("\n".join(lines))

    def alias(self, name, original):
        """A copy of an animation under another name, for callers that use that name."""
        for text in list(self.animations):
            if text.startswith(f'  <animation name="{original}" '):
                self.animations.append(text.replace(f'name="{original}"', f'name="{name}"', 1))
                return
        raise KeyError(original)

    def text(self):
        return "\n".join([f'<rig name="{self.name}" default="{self.default}">', *self.bones, *self.slots,
                          *self.animations, "</rig>", ""])


def rot(degrees, ease=None):
    return {"rotation": number(degrees), **({"ease": ease} if ease else {})}


def pos(x, y, ease=None):
    return {"pos": pair(x, y), **({"ease": ease} if ease else {})}
