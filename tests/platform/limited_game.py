#!/usr/bin/env python3
"""Starts the game at home, in a real window, with too little address space for it, as a desktop's limit can set, or
with the system refusing it threads from the Nth on, as a limit on processes does. Each start either plays on, or ends
by itself with a reason on standard error and a status other than 0, within seconds; and a SIGTERM always ends it. A
game refused threads that does not end by itself must answer the SIGTERM as one that plays does: it saves and quits.

With a low limit on open files, a start on a kingdom either plays on and quits with 0 on the SIGTERM, or says that the
limit was reached: on standard error, where every word of its own is that, and in its box, which waits (a SIGTERM ends
it) or cannot be shown (status 1). No file is called missing or damaged, nor the display unset, and the kingdom is kept.

Run inside xvfb-run: limited_game.py GAME DRIVE."""

import concurrent.futures
import os
import pathlib
import resource
import signal
import subprocess
import sys
import tempfile
import time

SETTLE_SECONDS = 15
# A game held where it cannot go on ends itself after half a minute.
STOPPED_SECONDS = 50
END_SECONDS = 15


KINGDOM = "#! --scene HomeScene\nset playerData.kingdomName Alda\nset playerData.gem 777\n"
READ_KINGDOM = "#! --scene HomeScene\nget playerData.kingdomName\nget playerData.gem\n"
LIMIT_SAID = "tarnwick: the system's limit on open files was reached"
# What a file refused for the limit was once told as.
UNTRUE = ("the picture is missing or damaged", "is missing: install", "(libSDL2_mixer) is missing", "there is no display")


def address_space(megabytes):
    def limit():
        size = megabytes << 20
        resource.setrlimit(resource.RLIMIT_AS, (size, size))
    return limit


def open_files(most):
    def limit():
        resource.setrlimit(resource.RLIMIT_NOFILE, (most, most))
    return limit


def start(game, folder, case, errors):
    kind, value = case
    command = [game, "--data-dir", str(folder), "--scene", "HomeScene"]
    if kind == "open files":
        # Sound through a file, as a device is one more file to open.
        environment = dict(os.environ, SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=os.devnull)
        return subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=errors, preexec_fn=open_files(value),
                                env=environment)
    if kind == "megabytes":
        return subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=errors, preexec_fn=address_space(value))
    refused = f"inject=clone,clone3:error=EAGAIN:when={value}+"
    return subprocess.Popen(["strace", "-f", "-o", os.devnull, "-e", "trace=clone,clone3", "-e", refused] + command,
                            stdout=subprocess.DEVNULL, stderr=errors)


def game_of(process, case):
    """The game's own process: under strace, its child."""
    if case[0] == "megabytes":
        return process.pid
    for _ in range(50):
        children = pathlib.Path(f"/proc/{process.pid}/task/{process.pid}/children").read_text().split()
        if children:
            return int(children[0])
        time.sleep(0.1)
    return process.pid


def drive(drive_program, data, script):
    result = subprocess.run([drive_program, "--data-dir", str(data), "-"], input=script, capture_output=True,
                            text=True, timeout=300)
    return result.stdout if result.returncode == 0 else f"the driver failed: {result.stderr.strip()[-300:]}"


def check(game, drive_program, folder, case):
    folder.mkdir()
    if case[0] == "open files":
        drive(drive_program, folder / "data", KINGDOM)
    # A file, not a pipe: a game that logs much would wait on a full pipe.
    with open(folder / "errors.txt", "w+") as errors:
        if case[0] == "open files":
            return told_the_limit(start(game, folder / "data", case, errors), case, errors, drive_program, folder)
        return ended(start(game, folder / "data", case, errors), case, errors)


def end_within(process, pid, seconds):
    """Waits `seconds` for the game to end by itself ("itself"), then asks it to with a SIGTERM ("asked"); None when even
    that did not end it."""
    try:
        process.wait(timeout=seconds)
        return "itself"
    except subprocess.TimeoutExpired:
        # Playing on, or showing why it cannot: either way a SIGTERM ends it.
        try:
            os.kill(pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
        try:
            process.wait(timeout=END_SECONDS)
            return "asked"
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
            return None


def told_the_limit(process, case, errors, drive_program, folder):
    if not end_within(process, process.pid, SETTLE_SECONDS):
        return f"{case}: a SIGTERM did not end it"
    errors.seek(0)
    said = errors.read()
    untrue = [words for words in UNTRUE if words in said]
    if untrue:
        return f"{case}: said {untrue}: {said[-500:]}"
    own = [line for line in said.splitlines() if line.startswith("tarnwick: ")]
    if process.returncode != 0 and (not own or any(not line.startswith(LIMIT_SAID) for line in own)):
        return f"{case}: ended ({process.returncode}) without saying that the limit was reached: {said[-500:]}"
    if process.returncode not in (0, 1, -signal.SIGTERM):
        return f"{case}: ended with status {process.returncode}: {said[-500:]}"
    # The process that showed the box ends with the game, a moment after it, and lets the folder go then.
    kingdom = drive(drive_program, folder / "data", READ_KINGDOM)
    for _ in range(20):
        if "another game has the data folder" not in kingdom:
            break
        time.sleep(0.25)
        kingdom = drive(drive_program, folder / "data", READ_KINGDOM)
    if "Alda" not in kingdom or "777" not in kingdom:
        return f"{case}: the kingdom was not kept: {kingdom}"
    return None


def ended(process, case, errors):
    pid = game_of(process, case)
    refused = case[0] != "megabytes"
    how = end_within(process, pid, STOPPED_SECONDS if refused else SETTLE_SECONDS)
    if not how:
        return f"{case}: a SIGTERM did not end it"
    if how == "asked":
        if refused and process.returncode != 0:
            return f"{case}: neither ended by itself nor answered a SIGTERM (status {process.returncode})"
        return None
    errors.seek(0)
    said = errors.read()
    if process.returncode == 0:
        return f"{case}: ended by itself with status 0"
    if "tarnwick: " not in said:
        return f"{case}: ended ({process.returncode}) without saying why: {said[-500:]}"
    return None


def main():
    game, drive_program = sys.argv[1:3]
    cases = [("megabytes", size) for size in (540, 560, 580, 600, 640)]
    cases += [("threads from", first) for first in (2, 3, 5, 8)]
    # From too few to open a window to enough to play.
    cases += [("open files", most) for most in (6, 7, 8, 9, 10, 11, 12, 14)]
    with tempfile.TemporaryDirectory() as root, concurrent.futures.ThreadPoolExecutor(len(cases)) as pool:
        results = pool.map(lambda each: check(game, drive_program, pathlib.Path(root) / str(each[0]), each[1]),
                           enumerate(cases))
        failures = [failure for failure in results if failure]
    if failures:
        sys.exit("limited_game: " + "\n".join(failures))


main()
