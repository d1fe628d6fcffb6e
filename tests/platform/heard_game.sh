#!/bin/sh
# Listens to the game in a real window on a virtual display. Usage: heard_game.sh GAME DRIVE
set -eu
here=$(dirname "$(readlink -f "$0")")
sh "$here/virtual_display.sh" 800x1400x24 python3 "$here/heard_game.py" "$@"
