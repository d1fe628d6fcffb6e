#!/usr/bin/env python3
"""Builds assets/ into the folder that the game reads. See docs/assets.md."""

import argparse
import pathlib
import sys

sys.dont_write_bytecode = True

from asset_build import pictures, sounds
from asset_build.build import Build, SourceError

ROOT = pathlib.Path(__file__).resolve().parent.parent
COPIED_FOLDERS = {"layouts": "layouts", "text": "text", "rigs": "rigs", "tables": "Data"}


def plan_copies(build):
    for folder, destination in COPIED_FOLDERS.items():
        for name, source in build.sources(folder):
            build.copy(f"{destination}/{name}", source)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--output", type=pathlib.Path, default=ROOT / "build" / "assets", metavar="DIR")
    parser.add_argument("--source", type=pathlib.Path, default=ROOT / "assets", metavar="DIR")
    options = parser.parse_args()
    try:
        with Build(options.source.resolve(), options.output.resolve()) as build:
            plan_copies(build)
            pictures.plan(build)
            sounds.plan(build)
            build.finish()
    except (SourceError, OSError) as error:
        sys.exit(f"error: {error}")


if __name__ == "__main__":
    main()
