#!/usr/bin/env python3
"""Starts the game at home, in a real window, with too little address space for it, as a desktop's limit can set.
Each start either plays on, or ends by itself with a reason on standard error and a status other than 0, within
seconds; and a SIGTERM always ends it.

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
END_SECONDS = 15


def address_space(megabytes):
    def limit():
        size = megabytes << 20
        resource.setrlimit(resource.RLIMIT_AS, (size, size))
    return limit


def start(game, folder, case, errors):
    _, value = case
    command = [game, "--data-dir", str(folder), "--scene", "HomeScene"]
    return subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=errors, preexec_fn=address_space(value))


def check(game, folder, case):
    folder.mkdir()
    # A file, not a pipe: a game that logs much would wait on a full pipe.
    with open(folder / "errors.txt", "w+") as errors:
        return ended(start(game, folder / "data", case, errors), case, errors)


def ended(process, case, errors):
    pid = process.pid
    try:
        process.wait(timeout=SETTLE_SECONDS)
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
    with tempfile.TemporaryDirectory() as root, concurrent.futures.ThreadPoolExecutor(len(cases)) as pool:
        results = pool.map(lambda each: check(game, pathlib.Path(root) / str(each[0]), each[1]), enumerate(cases))
        failures = [failure for failure in results if failure]
    if failures:
        sys.exit("limited_game: " + "\n".join(failures))


main()
