#!/bin/sh
# Installs a build into a fresh prefix, then plays the installed game from another folder in a real window.
# Usage: installed_game.sh BUILD_DIR
set -eu
here=$(dirname "$(readlink -f "$0")")
build=$(readlink -f "$1")
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
for file in bin/tarnwick share/applications/tarnwick.desktop share/icons/hicolor/scalable/apps/tarnwick.svg \
    share/pixmaps/tarnwick.png share/tarnwick/assets/sprites.tsv; do
    [ -f "$prefix/$file" ] || { echo "the install lacks $file" >&2; exit 1; }
done
cd /
sh "$here/virtual_display.sh" 800x1400x24 python3 "$here/real_window.py" "$prefix/bin/tarnwick"
