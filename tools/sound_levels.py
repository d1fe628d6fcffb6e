#!/usr/bin/env python3
"""Prints the peak, RMS and loudest 50 ms of every built clip, in dBFS: sound_levels.py [BUILT_ASSETS]"""

import pathlib
import sys

sys.dont_write_bytecode = True

from asset_build.sounds import levels

ROOT = pathlib.Path(__file__).resolve().parent.parent


def main():
    folder = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ROOT / "build" / "assets") / "Sound"
    print(f"{'clip':40} {'peak':>7} {'rms':>7} {'loudest':>8}")
    for path in sorted(folder.glob("*.ogg")):
        peak, rms, loudest = levels(path.name, path)
        print(f"{path.stem:40} {peak:7.1f} {rms:7.1f} {loudest:8.1f}")


if __name__ == "__main__":
    main()
