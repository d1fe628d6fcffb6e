"""What the real-window scripts share: ending a check with its fault, waiting on the screen or the game, which a slow
machine, or one under the sanitizers, may take a while to bring, and closing a game as a desktop does."""

import pathlib
import subprocess
import sys
import time


def fail(message):
    """Ends the check, naming the script that failed."""
    sys.exit(f"{pathlib.Path(sys.argv[0]).stem}: {message}")


def wait_for(condition, what, seconds=20, every=0.25):
    deadline = time.monotonic() + seconds
    while not condition():
        if time.monotonic() > deadline:
            fail(what)
        time.sleep(every)


def close_game(process):
    """Ends a game that still plays with a SIGTERM, which it must answer by quitting with 0 and no error."""
    if process.poll() is not None:
        fail(f"the game stopped by itself ({process.returncode}): {process.stderr.read().strip()}")
    process.terminate()
    try:
        _, errors = process.communicate(timeout=30)
    except subprocess.TimeoutExpired:
        process.kill()
        raise
    if process.returncode != 0 or "error" in errors:
        fail(f"closing answered {process.returncode}: {errors.strip()}")
