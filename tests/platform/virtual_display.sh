#!/bin/sh
# Runs a command on a virtual display of its own. The X server takes the first free display number itself and tells
# it once it listens, so tests started at the same moment, from this build or another, never share a display (a number
# given beforehand, even with a search for a free one, leaves a gap between the look and the taking).
# Usage: virtual_display.sh SCREEN COMMAND [ARGUMENT...], with SCREEN such as 800x1400x24.
set -eu
screen=$1
shift
work=$(mktemp -d)
server=
stop() {
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null || :
        wait "$server" 2>/dev/null || :
    fi
    rm -rf "$work"
}
trap stop EXIT
trap 'exit 143' TERM
trap 'exit 130' INT
Xvfb -displayfd 3 -nolisten tcp -screen 0 "$screen" 3>"$work/display" >"$work/server.log" 2>&1 &
server=$!
# A loaded machine may take a while to bring the server up.
tries=0
until grep -q '^[0-9][0-9]*$' "$work/display" 2>/dev/null; do
    if ! kill -0 "$server" 2>/dev/null || [ "$tries" -ge 1200 ]; then
        echo "the virtual display did not start:" >&2
        cat "$work/server.log" >&2
        exit 1
    fi
    tries=$((tries + 1))
    sleep 0.1
done
status=0
DISPLAY=:$(cat "$work/display") "$@" || status=$?
exit "$status"
