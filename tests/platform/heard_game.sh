#!/bin/sh
# Listens to the game in a real window on a virtual display. Usage: heard_game.sh GAME DRIVE
set -eu
here=$(dirname "$(readlink -f "$0")")
xvfb-run -n 150 -a -s "-screen 0 800x1400x24" python3 "$here/heard_game.py" "$@"
