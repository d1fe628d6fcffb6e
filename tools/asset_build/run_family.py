"""Runs one family generator in a process of its own: run_family.py ART_FOLDER GENERATOR RESULT.json"""

import json
import os
import runpy
import sys
import traceback


class Out:
    """What a generator's `generate(out)` writes to."""

    def __init__(self):
        self.sprites = []
        self.files = []

    def sprite(self, path, svg):
        """Adds the sprite "Sprites/<path>"."""
        self.sprites.append((checked(path), str(svg)))

    def file(self, path, text):
        """Adds a text file at `path` in the built assets."""
        self.files.append((checked(path), str(text)))


def checked(path):
    if any(step in ("", ".", "..") for step in path.split("/")):
        raise ValueError(f"'{path}' is not a plain relative path")
    return path


def watch_reads(root):
    """Returns a set that gathers every file opened and every folder listed under `root` from now on."""
    read = set()

    def on_event(event, arguments):
        if event not in ("open", "os.listdir", "os.scandir") or not isinstance(arguments[0], (str, os.PathLike)):
            return
        # An import lists the folders that it searches, but depends only on the file that it then opens.
        if event != "open" and "importlib" in sys._getframe(1).f_code.co_filename:
            return
        path = os.path.abspath(arguments[0])
        if path.startswith(root + os.sep):
            read.add(path)

    sys.addaudithook(on_event)
    return read


def describe(error, root):
    """The error, and the lines of our own sources that led to it."""
    frames = [frame for frame in traceback.extract_tb(error.__traceback__) if frame.filename.startswith(root + os.sep)]
    trail = [f"\n  at {os.path.relpath(frame.filename, os.path.dirname(root))}:{frame.lineno}: {frame.line}"
             for frame in reversed(frames)]
    return f"{type(error).__name__}: {error}{''.join(trail)}"


def main(art, generator, result):
    root = os.path.dirname(art)
    sys.path[0:1] = [art, os.path.dirname(generator)]
    # Bytecode left by a run by hand would hide the sources from the watch.
    sys.pycache_prefix = os.devnull
    read = watch_reads(root)
    out = Out()
    try:
        module = runpy.run_path(generator)
        if "generate" not in module:
            sys.exit("a family must define generate(out)")
        module["generate"](out)
    except Exception as error:
        sys.exit(describe(error, root))
    with open(result, "w", encoding="utf-8") as file:
        json.dump({"sprites": out.sprites, "files": out.files, "read": sorted(read)}, file)


if __name__ == "__main__":
    main(*sys.argv[1:])
