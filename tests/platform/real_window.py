#!/usr/bin/env python3
"""Plays the widget gallery in a real window on a virtual X display, with real mouse and key events.

Run inside xvfb-run: real_window.py GAME [SHOT.png]. First it checks that a wrong start, and a start without a display,
give one clear line and no crash."""

import os
import pathlib
import struct
import subprocess
import sys
import tempfile
import time
import zlib

sys.dont_write_bytecode = True
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

from checking import close_game, fail, wait_for  # noqa: E402

CANVAS = (1080, 1920)
# Where the gallery's controls lie on the canvas (y up, origin at the centre).
STATUS = (0, 606, 600, 40)
CONFIRM = (-330, 504)
SOUND = (-364, 364)
SOUND_KNOB = (-364, 364, 150, 70)
NAME_INPUT = (0, 230)
NAME_TEXT = (-250, 230, 300, 60)
LIST = (0, -480)
FIRST_ROW = (0, -380, 700, 80)


def run(*command, **options):
    return subprocess.run(command, check=True, capture_output=True, text=True, timeout=30, **options).stdout


class Screen:
    """The root window's pixels, read through xwd."""

    def __init__(self):
        data = subprocess.run(["xwd", "-root", "-silent"], check=True, capture_output=True, timeout=30).stdout
        fields = struct.unpack(">25I", data[:100])
        header_size, self.width, self.height = fields[0], fields[4], fields[5]
        self.bits, self.stride, colours = fields[11], fields[12], fields[19]
        self.pixels = data[header_size + colours * 12:]
        if self.bits not in (24, 32) or fields[7] != 0:
            fail(f"cannot read {self.bits} bits a pixel in byte order {fields[7]}")
        self.size = self.bits // 8

    def rgb(self, x, y):
        offset = y * self.stride + x * self.size
        blue, green, red = self.pixels[offset:offset + 3]
        return red, green, blue

    def region(self, box):
        left, top, right, bottom = box
        return bytes(value for y in range(top, bottom) for x in range(left, right) for value in self.rgb(x, y))

    def save_png(self, path, box):
        left, top, right, bottom = box
        rows = b"".join(b"\0" + bytes(v for x in range(left, right) for v in self.rgb(x, y)) for y in range(top, bottom))
        chunk = lambda kind, body: struct.pack(">I", len(body)) + kind + body + struct.pack(
            ">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
        header = struct.pack(">IIBBBBB", right - left, bottom - top, 8, 2, 0, 0, 0)
        path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows)) +
                         chunk(b"IEND", b""))


class Window:
    def __init__(self, identifier):
        self.id = identifier
        geometry = dict(line.split("=") for line in run("xdotool", "getwindowgeometry", "--shell", identifier).split())
        self.x, self.y = int(geometry["X"]), int(geometry["Y"])
        self.width, self.height = int(geometry["WIDTH"]), int(geometry["HEIGHT"])
        # The canvas is fitted into the window with its proportions, as the game does it.
        self.scale = min(self.width / CANVAS[0], self.height / CANVAS[1])
        self.left = self.x + (self.width - round(CANVAS[0] * self.scale)) // 2
        self.top = self.y + (self.height - round(CANVAS[1] * self.scale)) // 2

    def point(self, canvas_x, canvas_y):
        return (round(self.left + (canvas_x + CANVAS[0] / 2) * self.scale),
                round(self.top + (CANVAS[1] / 2 - canvas_y) * self.scale))

    def box(self, area):
        x, y, width, height = area
        left, top = self.point(x - width / 2, y + height / 2)
        right, bottom = self.point(x + width / 2, y - height / 2)
        return left, top, right, bottom

    def bounds(self):
        return self.x, self.y, self.x + self.width, self.y + self.height

    def click(self, canvas_point):
        x, y = self.point(*canvas_point)
        run("xdotool", "mousemove", str(x), str(y), "click", "1")
        settle()


def settle():
    time.sleep(0.3)


def expect_change(window, area, action, what):
    before = Screen().region(window.box(area))
    action()
    wait_for(lambda: Screen().region(window.box(area)) != before, f"{what} changed nothing on the screen")


# What the game must answer, in one line naming the fault, to a wrong start.
REFUSALS = [
    (["--bogus"], True, 2, "--bogus"),
    (["--set", "Nope.x=1"], True, 1, 'unknown component "Nope"'),
    (["--set", "Text.fontSize=big"], True, 1, '"big" is no number'),
    ([], False, 1, "there is no display"),
    # A display named that cannot be reached, as when no more files may be opened: it is named, not said to be unset.
    ([], {"DISPLAY": ":4321"}, 1, "cannot open a window on the display :4321"),
    (["--scene", "Nowhere"], True, 1, 'there is no scene "Nowhere"'),
]


def refusals(game):
    hidden = ("DISPLAY", "WAYLAND_DISPLAY")
    for arguments, display, status, message in REFUSALS:
        environment = {key: value for key, value in os.environ.items() if display is True or key not in hidden}
        if isinstance(display, dict):
            environment.update(display)
        with tempfile.TemporaryDirectory() as data:
            result = subprocess.run([game, "--data-dir", data, *arguments], env=environment, capture_output=True,
                                    text=True, timeout=30)
        said = [line for line in result.stderr.splitlines() if line.startswith("tarnwick:")]
        if result.returncode != status or len(said) != 1 or message not in said[0]:
            fail(f"{arguments} answered {result.returncode}: {result.stderr.strip()!r}")


def main():
    game = sys.argv[1]
    shot = pathlib.Path(sys.argv[2]) if len(sys.argv) > 2 else None
    if "DISPLAY" not in os.environ:
        fail("run me inside xvfb-run")
    refusals(game)
    with tempfile.TemporaryDirectory() as data:
        process = subprocess.Popen([game, "--scene", "Gallery", "--data-dir", data], stderr=subprocess.PIPE, text=True)
        try:
            identifier = run("xdotool", "search", "--sync", "--onlyvisible", "--name", "Tarnwick").split()[0]
            window = Window(identifier)
            # The gallery is drawn once the status line shows more than one colour.
            wait_for(lambda: len(set(Screen().region(window.box(STATUS)))) > 3, "the gallery was never drawn")
            time.sleep(1)
            expect_change(window, STATUS, lambda: window.click(CONFIRM), "tapping Confirm")
            expect_change(window, SOUND_KNOB, lambda: window.click(SOUND), "tapping the switch")

            def write():
                window.click(NAME_INPUT)
                run("xdotool", "type", "--delay", "50", "Ada")
                settle()
            expect_change(window, NAME_TEXT, write, "typing")

            def wheel():
                run("xdotool", "mousemove", *map(str, window.point(*LIST)), "click", "--repeat", "4", "--delay", "60", "5")
            expect_change(window, FIRST_ROW, wheel, "the wheel over the list")
            run("xdotool", "key", "Escape")
            settle()
            if shot:
                Screen().save_png(shot, window.bounds())
        except BaseException:
            process.kill()
            process.wait()
            raise
        close_game(process)


if __name__ == "__main__":
    main()
