#!/usr/bin/env python3
"""Starts the game at home, in a real window, with too little address space for it, as a desktop's limit can set, or
with the system refusing it threads from the Nth on, as a limit on processes does. Each start either plays on, or ends
by itself with a reason on standard error and a status other than 0, within seconds; and a SIGTERM always ends it. A
game refused threads that does not end by itself must answer the SIGTERM as one that plays does: it saves and quits.

Run inside xvfb-run: limited_game.py GAME."""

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


def address_space(megabytes):
    def limit():
        size = megabytes << 20
        resource.setrlimit(resource.RLIMIT_AS, (size, size))
    return limit


def start(game, folder, case, errors):
    kind, value = case
    command = [game, "--data-dir", str(folder), "--scene", "HomeScene"]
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


def check(game, folder, case):
    folder.mkdir()
    # A file, not a pipe: a game that logs much would wait on a full pipe.
    with open(folder / "errors.txt", "w+") as errors:
        return ended(start(game, folder / "data", case, errors), case, errors)


def ended(process, case, errors):
    pid = game_of(process, case)
    refused = case[0] != "megabytes"
    try:
        process.wait(timeout=STOPPED_SECONDS if refused else SETTLE_SECONDS)
    except subprocess.TimeoutExpired:
        # Playing on, or showing why it cannot: either way a SIGTERM ends it.
        try:
            os.kill(pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
        try:
            process.wait(timeout=END_SECONDS)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
            return f"{case}: a SIGTERM did not end it"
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
    game = sys.argv[1]
    cases = [("megabytes", size) for size in (540, 560, 580, 600, 640)]
    cases += [("threads from", first) for first in (2, 3, 5, 8)]
    with tempfile.TemporaryDirectory() as root, concurrent.futures.ThreadPoolExecutor(len(cases)) as pool:
        results = pool.map(lambda each: check(game, pathlib.Path(root) / str(each[0]), each[1]), enumerate(cases))
        failures = [failure for failure in results if failure]
    if failures:
        sys.exit("limited_game: " + "\n".join(failures))


main()
