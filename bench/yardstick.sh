#!/usr/bin/env bash
# Measures another game beside ours, as a yardstick, on virtual screens with the software renderer and no sound:
# Debian's flare-game (a different game: an open-source RPG, whose title menu has moving art), then the window
# benchmarks of the home, a still panel and the battle. Nothing of it is timed in the tests.
#
#   bench/yardstick.sh [SECONDS]     Flare's processor seconds over SECONDS (20) at its menu, and its peak resident MB
#
# It needs flare-game installed (apt-get install flare-game) and the benchmarks built (the release preset).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
bench=${BENCH:-$root/build/release/tarnwick-bench}
seconds=${1:-20}
flare=$(command -v flare || echo /usr/games/flare)
[ -x "$flare" ] || { echo "error: no flare; apt-get install flare-game" >&2; exit 1; }
[ -x "$bench" ] || { echo "error: no $bench; build the release preset" >&2; exit 1; }

export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy

# measure SECONDS PID: processor seconds of the process over SECONDS, after it has settled, and its peak resident MB.
measure() {
    local wait=$1 pid=$2 ticks before after
    ticks=$(getconf CLK_TCK)
    before=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    sleep "$wait"
    after=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    echo "cpu_s=$(echo "scale=2; ($after - $before) / $ticks" | bc) peak_MB=$(awk '/VmHWM/ {printf "%.0f", $2 / 1024}' "/proc/$pid/status")"
}

# Inside the virtual screen: Flare at its menu.
if [ "$seconds" = --flare-inside ]; then
    seconds=$2
    home=$(mktemp -d)
    HOME=$home XDG_CONFIG_HOME=$home XDG_DATA_HOME=$home "$flare" >/dev/null 2>&1 &
    pid=$!
    sleep 5
    echo "flare, menu, $seconds s: $(measure "$seconds" "$pid")"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    rm -rf "$home"
    exit 0
fi

# Flare opens at 640 x 480, wider than the screen that opens our window at 540 x 960, so each has its own.
xvfb-run -a -s "-screen 0 1024x768x24" "$0" --flare-inside "$seconds"
xvfb-run -a -s "-screen 0 600x1067x24" "$bench" --benchmark_filter='homeFrames|stillPanel/bag/|battleFrames|stillBattle'
