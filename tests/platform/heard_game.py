#!/usr/bin/env python3
"""Listens to the game in a real window through SDL's disk audio driver, which writes what the game mixed to a file.

Run inside xvfb-run: heard_game.py GAME DRIVE. A launch is heard within ten seconds; in the home scene the settings'
Music and Sounds switches, tapped with the real mouse, bring silence at once and Music brings the tune back at once;
the next launch keeps both off and stays silent."""

import array
import os
import pathlib
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

from checking import close_game, fail, wait_for  # noqa: E402
from real_window import Screen, Window, run  # noqa: E402

RATE = 44100
FRAME_BYTES = 4  # 16-bit stereo, as the game opens the device
# A peak of -50 dBFS: far under the quietest passage of a tune, far over the rounding noise of a silent mix.
AUDIBLE = 32768 * 10 ** (-50 / 20)
FIRST_SOUND_SECONDS = 10
# What the device and SDL still hold when a switch is tapped.
LATENCY_SECONDS = 0.5
POINTS_SCRIPT = """#! --scene HomeScene
until visible SettingsButton
wait 1
aim SettingsButton
tap SettingsButton
until visible musicImage
wait 1
aim musicImage
aim soundImage
"""


class Recording:
    def __init__(self, path):
        self.path = path

    def seconds(self):
        return self.path.stat().st_size / FRAME_BYTES / RATE if self.path.exists() else 0.0

    def peak(self, start=0.0, end=None):
        """The loudest sample between two times of the recording, in seconds from its start."""
        if not self.path.exists():
            return 0
        with self.path.open("rb") as file:
            file.seek(int(start * RATE) * FRAME_BYTES)
            data = file.read() if end is None else file.read(int((end - start) * RATE) * FRAME_BYTES)
        samples = array.array("h", data[:len(data) // 2 * 2])
        if sys.byteorder != "little":
            samples.byteswap()
        return max(map(abs, samples), default=0)


class Game:
    """One launch of the game, heard through its own recording."""

    def __init__(self, game, data, recording, *arguments):
        self.recording = Recording(recording)
        environment = dict(os.environ, SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=str(recording))
        self.launched = time.monotonic()
        self.process = subprocess.Popen([game, "--data-dir", data, *arguments], env=environment,
                                        stderr=subprocess.PIPE, text=True)

    def window(self):
        identifier = run("xdotool", "search", "--sync", "--onlyvisible", "--name", "Tarnwick").split()[0]
        return Window(identifier)

    def wait_for_sound(self, what, seconds):
        wait_for(lambda: self.recording.peak() > AUDIBLE, f"{what}: nothing was heard in {seconds} s", seconds,
                 every=0.1)

    def expect_silence(self, what, seconds):
        """Waits out the device's latency, then listens for `seconds`."""
        time.sleep(LATENCY_SECONDS)
        start = self.recording.seconds()
        time.sleep(seconds)
        peak = self.recording.peak(start)
        if peak > AUDIBLE:
            fail(f"{what}: a peak of {peak} in the {self.recording.seconds() - start:.1f} s after")

    def expect_sound(self, what):
        """Sound within the device's latency and a little more."""
        start = self.recording.seconds()
        wait_for(lambda: self.recording.peak(start) > AUDIBLE, f"{what}: still silent", LATENCY_SECONDS * 4,
                 every=0.1)

    def close(self):
        close_game(self.process)


def points(drive):
    """Where the top bar's settings button and the two switches lie on the canvas, as the same build lays them out."""
    with tempfile.TemporaryDirectory() as data:
        printed = subprocess.run([drive, "--data-dir", data, "-"], input=POINTS_SCRIPT, check=True,
                                 capture_output=True, text=True, timeout=120).stdout
    found = {name: (int(x), int(y)) for name, x, y in (line.split() for line in printed.splitlines())}
    return found["SettingsButton"], found["musicImage"], found["soundImage"]


def main():
    game, drive = sys.argv[1:3]
    if "DISPLAY" not in os.environ:
        fail("run me inside xvfb-run")
    settings_button, music_switch, sound_switch = points(drive)
    with tempfile.TemporaryDirectory() as folder:
        data = pathlib.Path(folder) / "data"
        data.mkdir()

        # A first launch, as a player starts it: the opening's tune well within ten seconds, and on into the title.
        launch = Game(game, data, pathlib.Path(folder) / "launch.raw")
        launch.wait_for_sound("a first launch", FIRST_SOUND_SECONDS)
        time.sleep(3)
        launch.expect_sound("the title")
        launch.close()

        # Home, with its tune; the switches off silence it at once, Music on brings it back at once.
        home = Game(game, data, pathlib.Path(folder) / "home.raw", "--scene", "HomeScene")
        window = home.window()
        home.wait_for_sound("the home scene", 30)
        time.sleep(1.5)
        panel = window.box((*music_switch, 300, 100))
        before = Screen().region(panel)
        window.click(settings_button)
        wait_for(lambda: Screen().region(panel) != before, "the settings button opened nothing", 20)
        time.sleep(1)
        window.click(music_switch)
        window.click(sound_switch)
        home.expect_silence("Music and Sounds off", 2.5)
        window.click(music_switch)
        home.expect_sound("Music on again")
        window.click(music_switch)
        home.expect_silence("Music off again", 1.5)
        home.close()

        # Both switches are kept: the next launch is silent through the opening and the title.
        again = Game(game, data, pathlib.Path(folder) / "again.raw")
        again.window()
        time.sleep(FIRST_SOUND_SECONDS)
        if again.recording.seconds() < FIRST_SOUND_SECONDS / 2:
            fail(f"the next launch wrote only {again.recording.seconds():.1f} s of sound")
        if again.recording.peak() > AUDIBLE:
            fail(f"the next launch, with both switches off, was heard: a peak of {again.recording.peak()}")
        again.close()


if __name__ == "__main__":
    main()
