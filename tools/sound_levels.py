#!/usr/bin/env python3
"""Prints sound levels in dBFS.

    sound_levels.py [BUILT_ASSETS]               the peak, RMS and loudest 50 ms of every built clip
    sound_levels.py --mixed FILE [--window S]    what the game sent to its device, window by window

A mixed FILE is what SDL's disk audio driver writes (SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=FILE): the raw 16-bit,
stereo, 44.1 kHz samples that the game mixed. For each window it prints the RMS, the peak and the share of clipped
samples, then the same over the whole file, and the longest stretch of silence inside sound (a gap)."""

import argparse
import array
import math
import pathlib
import sys

sys.dont_write_bytecode = True

ROOT = pathlib.Path(__file__).resolve().parent.parent
MIXED_RATE = 44100
MIXED_CHANNELS = 2
FULL_SCALE = 32768
# A sample at the limit of its 16 bits was, as likely as not, cut off there.
CLIPPED = 32767
# Below this a stretch of 10 ms counts as silent: -80 dBFS, under any sound the game makes on purpose.
SILENT = FULL_SCALE * 10 ** (-80 / 20)
GAP_STEP = 0.01


def decibels(amplitude):
    return 20 * math.log10(amplitude / FULL_SCALE) if amplitude > 0 else float("-inf")


def read_mixed(path):
    samples = array.array("h")
    data = pathlib.Path(path).read_bytes()
    samples.frombytes(data[:len(data) // 2 * 2])
    if sys.byteorder != "little":
        samples.byteswap()
    return samples


def stretch_levels(samples):
    """RMS and peak in dBFS, and the share of clipped samples, of a stretch of samples."""
    if not samples:
        return float("-inf"), float("-inf"), 0.0
    squares = sum(sample * sample for sample in samples)
    peak = max(abs(sample) for sample in samples)
    clipped = sum(1 for sample in samples if abs(sample) >= CLIPPED)
    return decibels(math.sqrt(squares / len(samples))), decibels(peak), clipped / len(samples)


def longest_gap(samples):
    """The longest run of silent 10 ms steps that has sound on both sides, in seconds."""
    step = int(MIXED_RATE * GAP_STEP) * MIXED_CHANNELS
    loud = [max(map(abs, samples[start:start + step]), default=0) > SILENT for start in range(0, len(samples), step)]
    longest = run = 0
    heard = False
    for is_loud in loud:
        if is_loud:
            if heard:
                longest = max(longest, run)
            heard, run = True, 0
        else:
            run += 1
    return longest * GAP_STEP


def print_mixed(path, window_seconds):
    samples = read_mixed(path)
    window = max(1, int(MIXED_RATE * window_seconds)) * MIXED_CHANNELS
    print(f"{'from s':>7} {'rms':>7} {'peak':>7} {'clipped':>8}")
    for start in range(0, len(samples), window):
        rms, peak, clipped = stretch_levels(samples[start:start + window])
        print(f"{start / MIXED_CHANNELS / MIXED_RATE:7.1f} {rms:7.1f} {peak:7.1f} {clipped:8.2%}")
    rms, peak, clipped = stretch_levels(samples)
    seconds = len(samples) / MIXED_CHANNELS / MIXED_RATE
    print(f"{'all':>7} {rms:7.1f} {peak:7.1f} {clipped:8.2%}  {seconds:.1f} s, longest gap {longest_gap(samples):.2f} s")


def print_clips(folder):
    from asset_build.sounds import levels

    print(f"{'clip':40} {'peak':>7} {'rms':>7} {'loudest':>8}")
    for path in sorted(folder.glob("*.ogg")):
        peak, rms, loudest = levels(path.name, path)
        print(f"{path.stem:40} {peak:7.1f} {rms:7.1f} {loudest:8.1f}")


def main():
    parser = argparse.ArgumentParser(description="Prints sound levels in dBFS.")
    parser.add_argument("assets", nargs="?", default=ROOT / "build" / "assets", help="the built assets' folder")
    parser.add_argument("--mixed", metavar="FILE", help="a recording of the game's own output, as raw samples")
    parser.add_argument("--window", type=float, default=1.0, metavar="S", help="seconds a line, with --mixed")
    options = parser.parse_args()
    if options.mixed:
        print_mixed(options.mixed, options.window)
    else:
        print_clips(pathlib.Path(options.assets) / "Sound")


if __name__ == "__main__":
    main()
