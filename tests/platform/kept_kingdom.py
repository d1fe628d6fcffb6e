#!/usr/bin/env python3
"""Keeps the kingdom of a game in a real window on a virtual X display, whatever else happens to it.

Run inside xvfb-run: kept_kingdom.py GAME DRIVE twice|file|signals.
- twice: a second game on the folder of a game that plays opens none of the kingdom's files for writing (as strace
  sees it), shows its box and quits when it is closed; the first plays on, and its kingdom is whole after it quits.
- file: a data folder that names a file is told as such in a box, which quits the game, and the file is left as it was.
- signals: the seconds played at home are kept when the game is told to end (SIGTERM) and when its terminal closes
  (SIGHUP); a broken pipe (SIGPIPE) does not end it."""

import os
import pathlib
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

from checking import fail, wait_for  # noqa: E402
from real_window import Screen, Window, run  # noqa: E402

KINGDOM = "set playerData.kingdomName Alda\nset playerData.gem 777\n"
SECONDS_AT_HOME = 25
# Loading the home takes a few seconds of the 25, more under the sanitizers.
LEAST_KEPT = 15
WRITING_CALLS = ("rename", "unlink", "link", "symlink", "mkdir", "truncate", "creat", "rmdir", "mknod", "chmod",
                 "chown", "utime", "fchmod", "fchown", "futimesat", "write", "pwrite", "ftruncate", "fallocate")
WRITING_FLAGS = ("O_WRONLY", "O_RDWR", "O_CREAT", "O_TRUNC", "O_APPEND")




def drive(drive_program, data, script):
    result = subprocess.run([drive_program, "--data-dir", str(data), "-"], input=script, capture_output=True,
                            text=True, timeout=600)
    if result.returncode != 0:
        fail(f"the driver failed: {result.stderr.strip()}")
    return result.stdout


def seeded(drive_program, folder, name):
    data = folder / name
    drive(drive_program, data, "#! --scene HomeScene\n" + KINGDOM)
    return data


def seconds_played(drive_program, data):
    return int(drive(drive_program, data, "#! --scene HomeScene\nget playerData.onlineTime\n").split()[-1])


def windows():
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "Tarnwick"], capture_output=True,
                           text=True, timeout=30)
    return set(found.stdout.split())


class Game:
    def __init__(self, command, seen=()):
        # A session of its own, so that a game that does not quit goes with the tracer that started it.
        self.process = subprocess.Popen(command, stderr=subprocess.PIPE, text=True, start_new_session=True)
        new = []

        def shown():
            if self.process.poll() is not None:
                fail(f"{command} stopped at once ({self.process.returncode}): {self.process.stderr.read().strip()}")
            new[:] = sorted(windows() - set(seen))
            return bool(new)
        wait_for(shown, f"{command} showed no window", 60)
        self.id = new[0]
        self.window = Window(self.id)

    def alive(self):
        return self.process.poll() is None

    def ended(self, what, seconds=60):
        try:
            _, errors = self.process.communicate(timeout=seconds)
        except subprocess.TimeoutExpired:
            os.killpg(self.process.pid, signal.SIGKILL)
            self.process.communicate(timeout=30)
            fail(f"{what}: the game did not quit")
        if self.process.returncode != 0 or "error" in errors:
            fail(f"{what}: the game answered {self.process.returncode}: {errors.strip()}")

    def end(self, sent, what):
        if not self.alive():
            fail(f"the game stopped by itself before {what} ({self.process.returncode})")
        self.process.send_signal(sent)
        self.ended(what)


def wait_still(window, point, what):
    """Waits until the box around the point shows more than a few colours, and the same pixels for a second."""
    x, y = point
    area = window.box((x, y, 200, 80))
    pictures = []

    def still():
        pictures.append(Screen().region(area))
        return len(set(pictures[-1])) > 3 and pictures[-5:].count(pictures[-1]) == 5
    wait_for(still, what, 60)


def writes_in(trace, data):
    """The calls of the trace that write in the data folder, or open a file there for writing."""
    folder = str(data.resolve())
    found = []
    for line in trace.read_text().splitlines():
        if folder not in line:
            continue
        call = re.match(r"\s*(?:\d+\s+)?(\w+)\(", line)
        if not call:
            continue
        name = call.group(1)
        if name.startswith("open") or name == "creat":
            flags = re.search(r"(O_[A-Z_|]+)", line)
            opened = flags.group(1).split("|") if flags else []
            if name == "creat" or set(opened) & set(WRITING_FLAGS):
                found.append(line.strip())
        elif any(name.startswith(prefix) for prefix in WRITING_CALLS):
            found.append(line.strip())
    return found


def notice_okay(drive_program, folder):
    """Where the notice's button lies on the canvas."""
    aimed = drive(drive_program, folder / "aim",
                  "#! --scene DataFolderNotice\nuntil visible okayButton\nwait 0.5\naim okayButton\n")
    return tuple(int(value) for value in aimed.split()[1:3])


def check_twice(game, drive_program, folder):
    if not shutil.which("strace"):
        fail("strace is missing: it watches what the second game opens")
    okay = notice_okay(drive_program, folder)
    data = seeded(drive_program, folder, "kingdom")
    first = Game([game, "--data-dir", str(data), "--scene", "HomeScene"])
    time.sleep(5)
    trace = folder / "second.trace"
    second = Game(["strace", "-f", "-qq", "-y", "-o", str(trace), "-e", "trace=%file,%desc", game, "--data-dir",
                   str(data), "--scene", "HomeScene"], seen=[first.id])
    wait_still(second.window, okay, "the second game's box was never drawn")
    time.sleep(1)
    second.window.click(okay)
    second.ended("closing the second game's box")
    if written := writes_in(trace, data):
        fail("the second game wrote in the first's folder:\n" + "\n".join(written[:20]))
    time.sleep(5)
    first.end(signal.SIGTERM, "the first game was asked to end")
    kept = drive(drive_program, data, "#! --scene HomeScene\nexpect playerData.kingdomName Alda\n"
                                      "expect playerData.gem 777\nget playerData.onlineTime\n")
    if int(kept.split()[-1]) < 5:
        fail(f"the first game's {kept.split()[-1]} s of play were not kept")


def check_file(game, drive_program, folder):
    okay = notice_okay(drive_program, folder)
    file = folder / "saves"
    file.write_text("a note of the player's\n")
    shown = Game([game, "--data-dir", str(file)])
    wait_still(shown.window, okay, "the box was never drawn")
    time.sleep(1)
    shown.window.click(okay)
    shown.ended("closing the box about a file")
    if file.read_text() != "a note of the player's\n" or sorted(path.name for path in folder.iterdir()) != ["aim", "saves"]:
        fail("the game wrote where the folder should be")


def check_signals(game, drive_program, folder):
    kept = {}
    for sent in (signal.SIGTERM, signal.SIGHUP):
        data = seeded(drive_program, folder, sent.name)
        home = Game([game, "--data-dir", str(data), "--scene", "HomeScene"])
        time.sleep(SECONDS_AT_HOME)
        home.end(sent, sent.name)
        kept[sent.name] = seconds_played(drive_program, data)
        # The next launch must not find this one's window.
        time.sleep(0.5)
    if min(kept.values()) < LEAST_KEPT:
        fail(f"of {SECONDS_AT_HOME} s at home the saves kept {kept}")
    print(f"of {SECONDS_AT_HOME} s at home the saves kept {kept}")
    data = seeded(drive_program, folder, "pipe")
    home = Game([game, "--data-dir", str(data), "--scene", "HomeScene"])
    time.sleep(3)
    home.process.send_signal(signal.SIGPIPE)
    time.sleep(3)
    if not home.alive():
        fail(f"a broken pipe ended the game ({home.process.returncode})")
    home.end(signal.SIGTERM, "SIGTERM after SIGPIPE")


def main():
    game, drive_program = (str(pathlib.Path(program).resolve()) for program in sys.argv[1:3])
    if "DISPLAY" not in os.environ:
        fail("run me inside xvfb-run")
    checks = {"twice": check_twice, "file": check_file, "signals": check_signals}
    with tempfile.TemporaryDirectory() as folder:
        checks[sys.argv[3]](game, drive_program, pathlib.Path(folder))


if __name__ == "__main__":
    main()
