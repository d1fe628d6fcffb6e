#!/usr/bin/env python3
"""Plays the game as a player's desktop starts it, in a real window on a virtual X display.

Run inside xvfb-run: desktop_game.py GAME DRIVE. The title comes up in the language that the desktop's locale gives:
English for an English desktop, Traditional Chinese for any Chinese one. Each title is told by its pixels, held against
the same build's own drawing of the title in each of the three languages. Then the invite panel's copy button puts the
player's code on the X clipboard, and the settings' review link goes to the desktop's opener as one argument."""

import json
import os
import pathlib
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import zlib

sys.dont_write_bytecode = True
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

from checking import close_game, fail, wait_for  # noqa: E402
from real_window import CANVAS, Screen, Window, run  # noqa: E402

LANGUAGES = {"English": "EN", "Chinese (Simplified)": "CN", "Chinese (Traditional)": "CNT"}
# Where the title's words lie on the canvas: the name on the logo, the start button's label, the consent line.
TITLE_BOXES = {"logo": (0, 555, 800, 450), "start": (0, -729, 420, 110), "consent": (50, -850, 820, 90)}
# The mean difference, of 255, under which a box is taken for a drawing of the same words. The window and the driver
# draw the same pixels there (0.0003 at most was seen); the nearest other language differs by 3 in the consent line.
SAME_WORDS = 1
TITLE_SECONDS = 90
# Each launch in its own locale. An empty LC_ALL is passed over, as on a desktop; "C" there is English whatever LANG
# says; a Simplified Chinese desktop runs in Traditional Chinese, and without the Chinese build switch in English.
NO_CHINESE_BUILD = ["--set", "BXGameManager.DEBUG_CN_VERSION=false"]
LAUNCHES = [
    ({"LANG": "en_US.UTF-8"}, [], "English"),
    ({"LANG": "zh_HK.UTF-8"}, [], "Chinese (Traditional)"),
    ({"LC_ALL": "", "LANG": "zh_CN.UTF-8"}, [], "Chinese (Traditional)"),
    ({"LC_MESSAGES": "zh_TW.UTF-8", "LANG": "en_GB.UTF-8"}, [], "Chinese (Traditional)"),
    ({"LC_ALL": "C", "LANG": "zh_TW.UTF-8"}, [], "English"),
    ({"LANG": "zh_CN.UTF-8"}, NO_CHINESE_BUILD, "English"),
]
LOCALE_VARIABLES = ("LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE")
# A link that a shell would split or run: the opener must get it whole, as its one argument.
HOSTILE_LINK = "https://example.org/review?a=1&b=$(touch pwned);c='d e' `id`"
POINTS_SCRIPT = """#! --scene HomeScene
until visible SettingsButton
wait 1
aim SettingsButton
tap SettingsButton
until visible AccountTab
wait 0.5
aim AccountTab
aim FeedBackBtn
tap FeedBackBtn
until visible okayButton
wait 0.5
aim okayButton
tap okayButton
wait 1
tap AccountTab
wait 0.5
aim CloudLoginBtn
tap CloudLoginBtn
wait 0.5
aim CloudInviteBtn
tap CloudInviteBtn
until visible CopyCode
wait 0.5
aim CopyCode
"""




def wait_still(area, what, seconds):
    """Waits until the area shows more than a few colours, and the same pixels for a second."""
    pictures = []

    def still():
        pictures.append(Screen().region(area))
        return len(set(pictures[-1])) > 3 and pictures[-5:].count(pictures[-1]) == 5
    wait_for(still, what, seconds)


class Picture:
    """A PNG of the driver's, read without a library: 8-bit RGB or RGBA, not interlaced."""

    def __init__(self, path):
        data = path.read_bytes()
        chunks, at = {}, 8
        while at < len(data):
            length, kind = struct.unpack(">I4s", data[at:at + 8])
            chunks[kind] = chunks.get(kind, b"") + data[at + 8:at + 8 + length]
            at += 12 + length
        self.width, self.height, depth, colour = struct.unpack(">IIBB", chunks[b"IHDR"][:10])
        if depth != 8 or colour not in (2, 6):
            fail(f"{path} is not 8-bit RGB or RGBA")
        self.size = 3 if colour == 2 else 4
        raw, stride = zlib.decompress(chunks[b"IDAT"]), self.width * self.size
        rows, above = [], bytearray(stride)
        for y in range(self.height):
            kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
            for x in range(stride):
                left = line[x - self.size] if x >= self.size else 0
                corner = above[x - self.size] if x >= self.size else 0
                if kind == 1:
                    line[x] = (line[x] + left) & 255
                elif kind == 2:
                    line[x] = (line[x] + above[x]) & 255
                elif kind == 3:
                    line[x] = (line[x] + (left + above[x]) // 2) & 255
                elif kind == 4:
                    p = left + above[x] - corner
                    pa, pb, pc = abs(p - left), abs(p - above[x]), abs(p - corner)
                    line[x] = (line[x] + (left if pa <= pb and pa <= pc else above[x] if pb <= pc else corner)) & 255
            rows.append(bytes(line))
            above = line
        self.rows = rows

    def rgb(self, x, y):
        offset = x * self.size
        return tuple(self.rows[y][offset:offset + 3])

    def region(self, box):
        left, top, right, bottom = box
        return bytes(value for y in range(top, bottom) for x in range(left, right) for value in self.rgb(x, y))


class Frame:
    """Where a canvas box lies in a picture of the whole window, fitted as the game fits it."""

    def __init__(self, width, height, x=0, y=0):
        scale = min(width / CANVAS[0], height / CANVAS[1])
        self.scale = scale
        self.left = x + (width - round(CANVAS[0] * scale)) // 2
        self.top = y + (height - round(CANVAS[1] * scale)) // 2

    def box(self, area):
        cx, cy, width, height = area
        point = lambda px, py: (round(self.left + (px + CANVAS[0] / 2) * self.scale),
                                round(self.top + (CANVAS[1] / 2 - py) * self.scale))
        left, top = point(cx - width / 2, cy + height / 2)
        right, bottom = point(cx + width / 2, cy - height / 2)
        return left, top, right, bottom


def difference(first, second):
    return sum(abs(a - b) for a, b in zip(first, second)) / max(len(first), 1)


def drive(drive_program, script, *arguments):
    with tempfile.TemporaryDirectory() as data:
        result = subprocess.run([drive_program, "--data-dir", data, *arguments, "-"], input=script,
                                capture_output=True, text=True, timeout=600)
    if result.returncode != 0:
        fail(f"the driver failed: {result.stderr.strip()}")
    return result.stdout


def titles(drive_program, width, height, folder):
    """The title as the driver draws it in each language, in a picture the size of the window."""
    boxes = {}
    frame = Frame(width, height)
    for language, suffix in LANGUAGES.items():
        shot = folder / f"title-{suffix}.png"
        # The language is put in place after the first second of the logo, when the launch has chosen its own, and
        # before the title is loaded, so that the title takes the language's fonts as it would at a launch.
        drive(drive_program, f"until scene open\nwait 1.5\nlanguage {language}\nuntil scene Open\n"
                             f"until visible buttonStartText_{suffix}\nwait 2\nshot {shot}\n",
              "--size", f"{width}x{height}")
        picture = Picture(shot)
        boxes[language] = {name: picture.region(frame.box(area)) for name, area in TITLE_BOXES.items()}
    return boxes


def points(drive_program):
    printed = drive(drive_program, POINTS_SCRIPT)
    return {name: (int(x), int(y)) for name, x, y in (line.split() for line in printed.splitlines())}


class Game:
    def __init__(self, game, data, *arguments, locale=None, path=None, folder=None):
        environment = {key: value for key, value in os.environ.items() if key not in LOCALE_VARIABLES}
        environment.update(locale or {"LANG": "en_US.UTF-8"})
        if path:
            environment["PATH"] = f"{path}:{environment['PATH']}"
        self.process = subprocess.Popen([game, "--data-dir", str(data), *arguments], env=environment, cwd=folder,
                                        stderr=subprocess.PIPE, text=True)
        identifier = run("xdotool", "search", "--sync", "--onlyvisible", "--name", "Tarnwick").split()[0]
        self.window = Window(identifier)

    def close(self):
        close_game(self.process)
        # The next launch must not find this one's window.
        time.sleep(0.5)


def shown_title(window, references):
    """The language whose drawing every box of the window's title matches, once it has settled, or the distances."""
    frame = Frame(window.width, window.height, window.x, window.y)
    screen = Screen()
    distances = {}
    for language, boxes in references.items():
        distances[language] = {name: difference(screen.region(frame.box(TITLE_BOXES[name])), pixels)
                               for name, pixels in boxes.items()}
    matching = [language for language, found in distances.items() if max(found.values()) < SAME_WORDS]
    return (matching[0] if len(matching) == 1 else None), distances


def check_titles(game, drive_program, folder):
    (folder / "probe").mkdir()
    probe = Game(game, folder / "probe", "--scene", "Gallery")
    width, height = probe.window.width, probe.window.height
    probe.close()
    references = titles(drive_program, width, height, folder)
    for number, (locale, arguments, expected) in enumerate(LAUNCHES):
        data = folder / f"launch-{number}"
        data.mkdir()
        launch = Game(game, data, *arguments, locale=locale)
        deadline = time.monotonic() + TITLE_SECONDS
        language, distances = shown_title(launch.window, references)
        while language is None:
            if time.monotonic() > deadline:
                fail(f"with {locale} {arguments} the title never matched a language: {distances}")
            time.sleep(0.25)
            language, distances = shown_title(launch.window, references)
        if language != expected:
            fail(f"with {locale} {arguments} the title is in {language}, not {expected}")
        launch.close()


def cloud_code(cloud):
    codes = [json.loads(path.read_text())["fields"].get("inviteCode") for path in (cloud / "gameData").glob("*.json")]
    codes = [code for code in codes if code]
    if len(codes) != 1:
        fail(f"the cloud holds the codes {codes}, not one")
    return codes[0]


def clipboard():
    return subprocess.run(["xclip", "-selection", "clipboard", "-o"], capture_output=True, text=True, timeout=10)


def check_clipboard_and_link(game, drive_program, folder):
    where = points(drive_program)
    opener = folder / "bin"
    opener.mkdir()
    record = folder / "opened"
    # Written whole before it is seen, so that the test never reads half of it.
    (opener / "xdg-open").write_text(
        f'#!/bin/sh\nprintf "%s\\n" "$#" "$@" > "{record}.part"\nmv "{record}.part" "{record}"\n')
    (opener / "xdg-open").chmod(0o755)
    data, cloud = folder / "home", folder / "cloud"
    data.mkdir()
    home = Game(game, data, "--scene", "HomeScene", "--cloud-dir", str(cloud), "--set",
                f"EHSettingPanel.storePageUrl={HOSTILE_LINK}", path=opener, folder=folder)
    window = home.window

    def tap(name, then):
        """Taps and waits for the screen around `then` to change, as a slow machine may take a while."""
        area = window.box((*where[then], 200, 80))
        before = Screen().region(area)
        window.click(where[name])
        wait_for(lambda: Screen().region(area) != before, f"tapping {name} showed nothing at {then}", 20)
        time.sleep(1)

    wait_still(window.box((*where["SettingsButton"], 100, 100)), "the home's settings button was never drawn", 60)
    tap("SettingsButton", "AccountTab")
    tap("FeedBackBtn", "okayButton")
    window.click(where["okayButton"])
    wait_for(record.exists, "the review link reached no opener", 20)
    lines = record.read_text().splitlines()
    if lines != ["1", HOSTILE_LINK]:
        fail(f"the opener was given {lines}")
    if (folder / "pwned").exists():
        fail("the link ran a command")
    time.sleep(1)
    window.click(where["AccountTab"])
    time.sleep(1)
    tap("CloudLoginBtn", "CloudInviteBtn")
    tap("CloudInviteBtn", "CopyCode")
    window.click(where["CopyCode"])
    code = cloud_code(cloud)
    deadline = time.monotonic() + 20
    while (pasted := clipboard()).stdout != code:
        if time.monotonic() > deadline:
            fail(f"the clipboard holds {pasted.stdout!r} ({pasted.stderr.strip()}), not the code {code!r}")
        time.sleep(0.5)
    home.close()


def main():
    game, drive_program = (str(pathlib.Path(program).resolve()) for program in sys.argv[1:3])
    if "DISPLAY" not in os.environ:
        fail("run me inside xvfb-run")
    if not shutil.which("xclip"):
        fail("xclip is missing: it reads the clipboard")
    with tempfile.TemporaryDirectory() as folder:
        check_titles(game, drive_program, pathlib.Path(folder))
        check_clipboard_and_link(game, drive_program, pathlib.Path(folder))


if __name__ == "__main__":
    main()
