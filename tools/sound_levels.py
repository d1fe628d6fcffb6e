#!/usr/bin/env python3
"""Prints sound levels in dBFS.

    sound_levels.py [BUILT_ASSETS]               the peak, RMS and loudest 50 ms of every built clip
    sound_levels.py --mixed FILE [--window S]    what the game sent to its device, window by window
    sound_levels.py --effects FILE --music FILE  how far each effect stands above the music under it

A mixed FILE is what SDL's disk audio driver writes (SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=FILE): the raw 16-bit,
stereo, 44.1 kHz samples that the game mixed. For each window it prints the RMS, the peak and the share of clipped
samples, then the same over the whole file, and the longest stretch of silence inside sound (a gap).

For --effects and --music, record one play twice, once with only the effects on and once with only the music on (a
scripted play with tarnwick-drive --listen is the same both times). Each burst of effects is listed with its loudest
50 ms, the music's RMS over those 50 ms, and the margin between them."""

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
    places = 1 if window_seconds >= 0.1 else 2
    print(f"{'from s':>7} {'rms':>7} {'peak':>7} {'clipped':>8}")
    for start in range(0, len(samples), window):
        rms, peak, clipped = stretch_levels(samples[start:start + window])
        print(f"{start / MIXED_CHANNELS / MIXED_RATE:7.{places}f} {rms:7.1f} {peak:7.1f} {clipped:8.3%}")
    rms, peak, clipped = stretch_levels(samples)
    seconds = len(samples) / MIXED_CHANNELS / MIXED_RATE
    print(f"{'all':>7} {rms:7.1f} {peak:7.1f} {clipped:8.3%}  {seconds:.1f} s, longest gap {longest_gap(samples):.2f} s")


def window_levels(samples, seconds):
    """The RMS of each window of the given length, in dBFS."""
    window = int(MIXED_RATE * seconds) * MIXED_CHANNELS
    return [stretch_levels(samples[start:start + window])[0] for start in range(0, len(samples), window)]


def print_margins(effects_path, music_path, skip):
    """Each effect that starts (its 50 ms rises 6 dB or more over the 50 ms before, to above -40 dBFS) is taken at its
    loudest 50 ms within 150 ms, against the music's RMS over the same 50 ms."""
    step = 0.05
    effects = window_levels(read_mixed(effects_path), step)
    music = window_levels(read_mixed(music_path), step)
    print(f"{'at s':>7} {'effect':>7} {'music':>7} {'margin':>7}")
    margins = []
    for index in range(max(1, int(skip / step)), len(effects)):
        if effects[index] < -40 or effects[index] - effects[index - 1] < 6:
            continue
        at = max(range(index, min(index + 3, len(effects))), key=lambda window: effects[window])
        under = music[at] if at < len(music) else float("-inf")
        margins.append(effects[at] - under)
        print(f"{index * step:7.2f} {effects[at]:7.1f} {under:7.1f} {effects[at] - under:7.1f}")
    if margins:
        ordered = sorted(margins)
        print(f"{len(margins)} effects: margin {ordered[0]:.1f} to {ordered[-1]:.1f} dB, median "
              f"{ordered[len(ordered) // 2]:.1f}, tenth from the bottom {ordered[len(ordered) // 10]:.1f}; "
              f"under 3 dB: {sum(1 for margin in margins if margin < 3)}")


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
    parser.add_argument("--effects", metavar="FILE", help="a recording of a play with only the effects on")
    parser.add_argument("--music", metavar="FILE", help="a recording of the same play with only the music on")
    parser.add_argument("--from", dest="skip", type=float, default=0, metavar="S",
                        help="with --effects, leave out the first seconds, before the switches were set")
    options = parser.parse_args()
    if bool(options.effects) != bool(options.music):
        parser.error("--effects and --music go together")
    if options.effects:
        print_margins(options.effects, options.music, options.skip)
    elif options.mixed:
        print_mixed(options.mixed, options.window)
    else:
        print_clips(pathlib.Path(options.assets) / "Sound")


if __name__ == "__main__":
    main()
