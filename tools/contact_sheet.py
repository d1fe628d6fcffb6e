#!/usr/bin/env python3
"""Draws the built sprites whose path begins with PREFIX as one labelled grid, to judge a family at a glance; or, when
PREFIX is a folder, every PNG picture in it (such as a set of screenshots)."""

import argparse
import base64
import math
import pathlib
import struct
import subprocess
import sys
from xml.sax.saxutils import escape

SHEET_WIDTH = 1600
LARGEST_CELL, SMALLEST_CELL = 400, 100
MARGIN, LABEL_HEIGHT, LABEL_SIZE = 6, 18, 12
LETTER_WIDTH = 0.58


def find_sprites(assets, prefix):
    """(file, width, height, label) of each match; the label is the path after the prefix's folder."""
    rows = (line.split("\t") for line in (assets / "sprites.tsv").read_text(encoding="utf-8").splitlines())
    return [(assets / f"{row[0]}.png", float(row[1]), float(row[2]), row[0][prefix.rfind("/") + 1:])
            for row in rows if row[0].startswith(prefix)]


def find_pictures(folder):
    """(file, width, height, label) of each PNG file in the folder, by name; the size comes from the file's header."""
    pictures = []
    for path in sorted(folder.glob("*.png")):
        header = path.read_bytes()[:24]
        if header[:8] != b"\x89PNG\r\n\x1a\n":
            sys.exit(f"error: {path} is no PNG picture")
        width, height = struct.unpack(">II", header[16:24])
        pictures.append((path, float(width), float(height), path.stem))
    return pictures


def draw_cell(sprite, cell):
    path, width, height, label = sprite
    room = cell - 2 * MARGIN
    scale = min(1, room / max(width, height))
    width, height = width * scale, height * scale
    picture = base64.b64encode(path.read_bytes()).decode()
    size = min(LABEL_SIZE, room / (LETTER_WIDTH * len(label)))
    return (f'<rect x="1" y="1" width="{cell - 2}" height="{cell + LABEL_HEIGHT - 2}" fill="#000" opacity=".12"/>'
            f'<image x="{(cell - width) / 2}" y="{(cell - height) / 2}" width="{width}" height="{height}" '
            f'href="data:image/png;base64,{picture}"/>'
            f'<text x="{cell / 2}" y="{cell + LABEL_SIZE}" font-size="{size}">{escape(label)}</text>')


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("prefix", metavar="PREFIX", help='such as "Icon/" or "Sprites/Icon/", or a folder')
    parser.add_argument("output", metavar="OUT.png")
    parser.add_argument("--assets", type=pathlib.Path, default=pathlib.Path(__file__).parent.parent / "build" / "assets")
    parser.add_argument("--cell", type=int, help="the side of a cell in pixels")
    parser.add_argument("--background", default="#66708a")
    options = parser.parse_args()

    folder = pathlib.Path(options.prefix)
    if folder.is_dir():
        sprites = find_pictures(folder)
        if not sprites:
            sys.exit(f"error: {folder} holds no PNG picture")
    else:
        prefix = "Sprites/" + options.prefix.removeprefix("Sprites/")
        if not (options.assets / "sprites.tsv").exists():
            sys.exit(f"error: nothing is built in {options.assets}; run tools/build_assets.py")
        sprites = find_sprites(options.assets, prefix)
        if not sprites:
            sys.exit(f"error: no sprite begins with {prefix}")

    largest = max(max(width, height) for _, width, height, _ in sprites) + 2 * MARGIN
    fitting = SHEET_WIDTH / math.ceil(math.sqrt(len(sprites)))
    cell = options.cell or int(max(SMALLEST_CELL, min(largest, fitting, LARGEST_CELL)))
    columns = max(1, min(len(sprites), SHEET_WIDTH // cell))
    row_height = cell + LABEL_HEIGHT
    cells = [f'<g transform="translate({index % columns * cell} {index // columns * row_height})">'
             f'{draw_cell(sprite, cell)}</g>' for index, sprite in enumerate(sprites)]
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{columns * cell}" '
           f'height="{math.ceil(len(sprites) / columns) * row_height}" font-family="sans-serif" text-anchor="middle" '
           f'fill="#fff">{"".join(cells)}</svg>')
    command = ["rsvg-convert", "--unlimited", "-b", options.background, "-o", options.output]
    sys.exit(subprocess.run(command, input=svg.encode()).returncode)


if __name__ == "__main__":
    main()
