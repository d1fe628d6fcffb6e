"""Renders drawn and generated SVG to Sprites/**.png, and lists each sprite's size and slices in sprites.tsv."""

import functools
import json
import os
import pathlib
import re
import shutil
import sys
import xml.etree.ElementTree as ElementTree

from .build import SourceError, digest, run_tool

CANVAS_UNITS_PER_SVG_UNIT = 1.5
LARGEST_SIDE = 8192
# Pictures this large also get a copy at half their size: a window of 540 x 960 shows them at that size, and reading the
# smaller file takes a quarter of the time.
HALVED_LEAST_PIXELS = 1_000_000
UNRENDERED_FOLDERS = {"parts", "lib"}
FAMILY_RUNNER = pathlib.Path(__file__).with_name("run_family.py")
LINKED_FILE = re.compile(r'href="(?!data:)([^"#]+)')


def numbers(text):
    return [float(word.removesuffix("px")) for word in text.replace(",", " ").split()]


def measure(svg, origin):
    """A picture's natural size and slices in canvas units, and the size of its PNG."""
    try:
        root = ElementTree.fromstring(svg).attrib
    except ElementTree.ParseError as error:
        raise SourceError(f"{origin}: {error}") from None
    try:
        width, height = numbers(f"{root.get('width', '')} {root.get('height', '')}") or numbers(root["viewBox"])[2:]
    except (KeyError, ValueError):
        raise SourceError(f"{origin}: <svg> needs a plain width and height, or a viewBox") from None
    try:
        left, top, right, bottom = numbers(root.get("data-slice", "0 0 0 0"))
        density = float(root.get("data-density", 1))
    except ValueError:
        raise SourceError(f"{origin}: data-slice takes four numbers and data-density one") from None
    if left + right > width or top + bottom > height:
        raise SourceError(f"{origin}: the borders of data-slice are larger than the picture")
    metrics = [value * CANVAS_UNITS_PER_SVG_UNIT for value in (width, height, left, top, right, bottom)]
    pixels = [round(side * density) for side in metrics[:2]]
    if not all(0 < side <= LARGEST_SIDE for side in pixels):
        raise SourceError(f"{origin}: {pixels[0]} x {pixels[1]} pixels is outside 1 to {LARGEST_SIDE} a side")
    return {"origin": origin, "row": "\t".join(f"{value:g}" for value in metrics), "pixels": pixels}


def examine_drawing(build, source):
    svg = pathlib.Path(source).read_text(encoding="utf-8", errors="replace")
    linked = [pathlib.Path(source).parent / name for name in sorted(set(LINKED_FILE.findall(svg)))]
    for path in linked:
        if not path.is_file():
            raise SourceError(f"{build.label(source)}: links to {build.label(path)}, which does not exist")
    key = digest(svg, *(path.read_bytes() for path in linked))
    return {**measure(svg, build.label(source)), "key": key, "svg": source}, map(str, linked)


def run_family(build, source):
    """Runs a generator and keeps its drawings in the work folder, ready to be rendered."""
    origin = build.label(source)
    folder = build.work / "families" / os.path.relpath(source, build.source / "art")
    folder.mkdir(parents=True, exist_ok=True)
    result_file = folder / "result.json"
    # A fixed hash seed keeps the order of sets, and so the drawings, the same in every run.
    printed = run_tool(origin, "env", "PYTHONHASHSEED=0", sys.executable, "-B", FAMILY_RUNNER, build.source / "art",
                       source, result_file)
    sys.stdout.buffer.write(printed)
    result = json.loads(result_file.read_text(encoding="utf-8"))
    sprites = []
    for name, svg in result["sprites"]:
        path = folder / f"{name}.svg"
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(svg, encoding="utf-8")
        sprites.append((name, {**measure(svg, f"{origin} ({name})"), "key": digest(svg), "svg": str(path)}))
    return {"origin": origin, "sprites": sprites, "files": result["files"]}, result["read"] + [str(result_file)]


def halved(picture):
    width, height = picture["pixels"]
    return width * height >= HALVED_LEAST_PIXELS and width % 2 == 0 and height % 2 == 0


def render(build, picture, divisor, destination):
    def rasterise(path):
        width, height = (side // divisor for side in picture["pixels"])
        run_tool(picture["origin"], "rsvg-convert", "-w", width, "-h", height, "-o", path, picture["svg"])

    suffix = "" if divisor == 1 else f"-{divisor}"
    shutil.copyfile(build.cached(f"{picture['key']}{suffix}.png", rasterise), destination)


def plan(build):
    sources = build.sources("art")
    drawings = {name.removesuffix(".svg"): path for name, path in sources
                if name.endswith(".svg") and UNRENDERED_FOLDERS.isdisjoint(name.split("/"))}
    sprites = list(zip(drawings, build.remember(drawings.values(), functools.partial(examine_drawing, build))))

    generators = [path for name, path in sources if name.endswith(".family.py")]
    for family in build.remember(generators, functools.partial(run_family, build)):
        sprites += family["sprites"]
        for name, text in family["files"]:
            build.add_text(name, family["origin"], text)

    for name, picture in sprites:
        build.add(f"Sprites/{name}.png", picture["origin"], picture["key"], functools.partial(render, build, picture, 1))
        if halved(picture):
            build.add(f"Sprites/{name}@half.png", picture["origin"], f"{picture['key']}-2",
                      functools.partial(render, build, picture, 2))
    # A picture with a copy at half its size has a last column: the full picture's width in pixels.
    rows = sorted("\t".join([f"Sprites/{name}", picture["row"]] + [str(picture["pixels"][0])] * halved(picture)) + "\n"
                  for name, picture in sprites)
    build.add_text("sprites.tsv", "the sprite index", "".join(rows))
