"""Renders scores and synthesis recipes to Sound/**.ogg at matched loudness, and lists each clip's length in
sounds.tsv."""

import array
import functools
import math
import os
import pathlib
import re
import tempfile

from . import midi
from .build import SourceError, digest, run_tool, signature

SOUND_FONT = pathlib.Path("/usr/share/sounds/sf2/TimGM6mb.sf2")
RATE = 44100
# Seconds rendered past a tune's end; folded back onto its start so that the loop rings on across the seam.
TAIL = 3.0
# Loudness targets in dBFS. Tunes are matched on their whole-length RMS, effects on their loudest 50 ms, so that a
# short click and a long chime sound equally present; no peak may pass the ceiling.
TUNE_RMS = -20.0
EFFECT_RMS_PEAK = -14.0
PEAK_CEILING = -1.5
TUNE_QUALITY = 4
EFFECT_QUALITY = 5
# Any change to these tools renders every sound again.
TOOLS = [__file__, midi.__file__]
TOOLS_DIGEST = digest(*(pathlib.Path(path).read_text() for path in TOOLS))
STATS = re.compile(r"^(Pk lev dB|RMS lev dB)\s+(-?[\d.]+|-inf)", re.M)
WINDOW_RATE = 11025
RINGS_OUT = re.compile(r"^%%tail\s+ring\s*$", re.M)


def levels(origin, path):
    """Peak and RMS of a sound file over all its channels, and the RMS of its loudest 50 ms, in dBFS."""
    # `stats` prints to standard error, and run_tool keeps only standard output.
    printed = run_tool(origin, "sh", "-c", 'sox "$1" -n stats 2>&1', "sox", path).decode()
    found = dict(STATS.findall(printed))
    if len(found) != 2:
        raise SourceError(f"{origin}: sox gave no levels for the render")
    # sox's own windowed figure is unreliable on short clips, so it is measured here.
    channels = int(run_tool(origin, "soxi", "-c", path))
    samples = array.array("f", run_tool(origin, "sox", path, "-t", "f32", "-r", WINDOW_RATE, "-"))
    window = min(WINDOW_RATE // 20 * channels, len(samples))
    squares = [0.0]
    for sample in samples:
        squares.append(squares[-1] + sample * sample)
    loudest = max((squares[end] - squares[end - window]) / window
                  for end in range(window, len(squares), channels)) if samples else 0
    return float(found["Pk lev dB"]), float(found["RMS lev dB"]), decibels(loudest ** 0.5)


def decibels(amplitude):
    return 20 * math.log10(amplitude) if amplitude > 0 else float("-inf")


def matched(origin, raw, finished, loudness, target):
    """Writes `raw` at the gain that brings `loudness` ("rms" or "loudest") to `target` without passing the ceiling."""
    peak, rms, loudest = levels(origin, raw)
    if peak == float("-inf"):
        raise SourceError(f"{origin}: the render is silent")
    gain = min(target - (rms if loudness == "rms" else loudest), PEAK_CEILING - peak)
    run_tool(origin, "sox", raw, "-b", "16", finished, "gain", f"{gain:.3f}")


def encode(origin, wav, path, quality):
    run_tool(origin, "oggenc", "-Q", "-q", quality, "-o", path, wav)


def render_tune(origin, score, destination):
    """ABC -> MIDI -> a render with a tail -> the tail mixed back over the start -> matched loudness -> OGG.
    A score with the line `%%tail ring` is not looped and keeps its tail instead."""
    with tempfile.TemporaryDirectory(prefix="tune") as folder:
        work = pathlib.Path(folder)
        tune = read_tune(origin, score, work)
        (work / "ringing.mid").write_bytes(tune.with_tail(TAIL))
        run_tool(origin, "fluidsynth", "-n", "-i", "-q", "-g", "0.5", "-r", RATE, "-O", "float", "-T", "wav",
                 "-F", work / "render.wav", SOUND_FONT, work / "ringing.mid")
        seconds = loop_length(tune)
        if RINGS_OUT.search(pathlib.Path(score).read_text(encoding="utf-8", errors="replace")):
            # A tune that is only ever played once keeps its tail, up to where it falls silent.
            run_tool(origin, "sox", work / "render.wav", "-e", "floating-point", work / "loop.wav",
                     "reverse", "silence", "1", "0.01", "-70d", "reverse")
        else:
            run_tool(origin, "sox", work / "render.wav", work / "body.wav", "trim", "0", f"{seconds:.6f}")
            run_tool(origin, "sox", work / "render.wav", work / "tail.wav", "trim", f"{seconds:.6f}")
            run_tool(origin, "sox", "-m", "-v", "1", work / "body.wav", "-v", "1", work / "tail.wav",
                     "-e", "floating-point", work / "loop.wav", "trim", "0", f"{seconds:.6f}")
        matched(origin, work / "loop.wav", work / "final.wav", "rms", TUNE_RMS)
        encode(origin, work / "final.wav", destination, TUNE_QUALITY)


def read_tune(origin, score, work):
    printed = run_tool(origin, "abc2midi", score, "-silent", "-o", work / "tune.mid").decode(errors="replace")
    faults = [line for line in printed.splitlines() if line.startswith(("Error", "Warning"))]
    if faults or not (work / "tune.mid").exists():
        raise SourceError(f"{origin}: " + ("; ".join(faults) or "abc2midi wrote nothing"))
    try:
        return midi.Tune((work / "tune.mid").read_bytes())
    except (ValueError, IndexError) as error:
        raise SourceError(f"{origin}: {error}") from None


def loop_length(tune):
    """The score's length to the nearest beat; abc2midi pads each track by a few ticks."""
    beats = round(tune.end_tick / tune.division)
    return tune.seconds(beats * tune.division)


def recipe_layers(origin, text):
    """A recipe holds one sox effect chain per line, each making a layer; the layers are mixed. # starts a comment."""
    layers = [line.split("#")[0].split() for line in text.splitlines()]
    layers = [words for words in layers if words]
    if not layers:
        raise SourceError(f"{origin}: the recipe has no layer")
    for words in layers:
        if words[0] != "synth":
            raise SourceError(f"{origin}: a layer starts with synth, not {words[0]}")
    return layers


def render_effect(origin, recipe, destination):
    layers = recipe_layers(origin, recipe)
    with tempfile.TemporaryDirectory(prefix="effect") as folder:
        work = pathlib.Path(folder)
        mix = []
        for number, words in enumerate(layers):
            layer = work / f"layer{number}.wav"
            run_tool(origin, "sox", "-R", "-n", "-r", RATE, "-c", "1", "-e", "floating-point", "-b", "32", layer,
                     *words)
            mix += ["-v", "1", layer]
        combined = work / "mix.wav"
        if len(layers) > 1:
            run_tool(origin, "sox", "-m", *mix, "-e", "floating-point", combined)
        else:
            os.replace(mix[-1], combined)
        # A short fade at the end keeps a cut-off layer from clicking.
        run_tool(origin, "sox", combined, work / "faded.wav", "fade", "0", "-0", "0.008")
        matched(origin, work / "faded.wav", work / "final.wav", "loudest", EFFECT_RMS_PEAK)
        encode(origin, work / "final.wav", destination, EFFECT_QUALITY)


def clip_length(origin, path):
    return float(run_tool(origin, "soxi", "-D", path).decode().strip())


def examine(build, kind, source):
    """Renders a source into the cache and returns what its outputs need: the cache key and the clip's length."""
    origin = build.label(source)
    text = pathlib.Path(source).read_text(encoding="utf-8", errors="replace")
    if kind == "music":
        key = digest("tune", TOOLS_DIGEST, text, signature(SOUND_FONT))
        make = functools.partial(render_tune, origin, source)
    else:
        key = digest("effect", TOOLS_DIGEST, text)
        make = functools.partial(render_effect, origin, text)
    rendered = build.cached(f"{key}.ogg", make)
    read = [source, *TOOLS] + ([str(SOUND_FONT)] if kind == "music" else [])
    return {"origin": origin, "key": key, "kind": kind, "length": clip_length(origin, rendered)}, read


SOURCES = {"music": ".abc", "effects": ".sox"}


def plan(build):
    rows = []
    for kind, extension in SOURCES.items():
        sources = {name.removesuffix(extension): path for name, path in build.sources(f"sound/{kind}")
                   if name.endswith(extension)}
        results = build.remember(list(sources.values()), functools.partial(examine, build, kind))
        for name, clip in zip(sources, results):
            source = sources[name]
            make = (functools.partial(render_tune, clip["origin"], source) if kind == "music" else
                    functools.partial(render_effect, clip["origin"], pathlib.Path(source).read_text(encoding="utf-8")))
            build.add(f"Sound/{name}.ogg", clip["origin"], clip["key"], functools.partial(copy_cached, build, clip, make))
            rows.append(f"Sound/{name}\t{clip['length']:.3f}\n")
    build.add_text("sounds.tsv", "the sound index", "".join(sorted(rows)))


def copy_cached(build, clip, make, destination):
    """Copies the render from the cache, making it again if the cache was emptied since the sources were examined."""
    with open(build.cached(f"{clip['key']}.ogg", make), "rb") as cached, open(destination, "wb") as out:
        out.write(cached.read())
