#!/usr/bin/env bash
# Measures another game beside ours, as a yardstick, on virtual screens with the software renderer and no sound:
# Debian's flare-game (a different game: an open-source RPG, whose title menu has moving art), then the window
# benchmarks of the home, a still panel and the battle. Nothing of it is timed in the tests.
#
#   bench/yardstick.sh [SECONDS]     Flare's processor seconds over SECONDS (20) at its menu, and its peak resident MB
#   bench/yardstick.sh --first-frames [RUNS]
#                                    the first frame of a first launch (an empty data folder, or a home that leads
#                                    Flare to its menu) of Flare and of ours, launched in turn RUNS (10) times in one
#                                    virtual screen, and the first frame that is not a plain fill (the picture first
#                                    seen: ours fades its logo in over a plain ground), and the medians
#   bench/yardstick.sh --first-frame-stages [RUNS] [PROGRAM...]
#                                    the same for each program given (ours, and Flare, by default), with the median
#                                    moment of `main` and of the start and end of each of SDL's set-up calls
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

# flareHome DIR: a home in which Flare opens at its menu. On a home without its settings it first asks for a movement
# type in a dialog over the menu, which costs 5 to 12 % more processor time than the menu alone and is not what a player
# who has launched it before sees.
flareHome() {
    mkdir -p "$1/flare"
    echo "move_type_dimissed=1" >"$1/flare/settings.txt"
}

# first OUT PROGRAM [ARGS...]: launches the program on an empty home with bench/first_present.c preloaded, prints the
# milliseconds to its first frame and to the first that is not a plain fill (its picture first seen), and ends it.
first() {
    local out=$1 seen=$1.seen home pid
    shift
    home=$(mktemp -d)
    # Ours keeps its saves where it is told; Flare in its home, which leads to its menu.
    if [ "$(basename "$1")" = "$(basename "$flare")" ]; then
        flareHome "$home"
    else
        set -- "$@" --data-dir "$home/data"
    fi
    rm -f "$out" "$seen"
    FIRST_PRESENT_OUT=$out FIRST_PRESENT_SEEN_OUT=$seen FIRST_PRESENT_T0=$(date +%s%N) FIRST_PRESENT_STAGES=${stages:-} \
        LD_PRELOAD=$shim HOME=$home XDG_CONFIG_HOME=$home XDG_DATA_HOME=$home "$@" >/dev/null 2>&1 &
    pid=$!
    for _ in $(seq 100); do [ -s "$out" ] && [ -s "$seen" ] && break; sleep 0.1; done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    rm -rf "$home"
    echo "$(cat "$out" 2>/dev/null || echo none) $(cat "$seen" 2>/dev/null || echo none)"
    rm -f "$seen"
}

if [ "$seconds" = --first-frames-inside ]; then
    runs=$2 shim=$3 out=$(mktemp)
    flares=() ours=() flaresSeen=() oursSeen=()
    for _ in $(seq "$runs"); do
        read -r shown picture <<<"$(first "$out" "$flare")"
        flares+=("$shown") flaresSeen+=("$picture")
        read -r shown picture <<<"$(first "$out" "$root/build/release/tarnwick")"
        ours+=("$shown") oursSeen+=("$picture")
        echo "first frame: flare ${flares[-1]} ms, tarnwick ${ours[-1]} ms; first seen: flare ${flaresSeen[-1]} ms," \
            "tarnwick ${oursSeen[-1]} ms"
    done
    rm -f "$out"
    median() { printf '%s\n' "$@" | sort -n | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
    f=$(median "${flares[@]}") t=$(median "${ours[@]}")
    echo "first frame, median of $runs: flare $f ms, tarnwick $t ms, ratio $(echo "scale=2; $t / $f" | bc)"
    f=$(median "${flaresSeen[@]}") t=$(median "${oursSeen[@]}")
    echo "first seen, median of $runs: flare $f ms, tarnwick $t ms, ratio $(echo "scale=2; $t / $f" | bc)"
    exit 0
fi

if [ "$seconds" = --first-frame-stages-inside ]; then
    runs=$2 shim=$3 out=$(mktemp) stages=$(mktemp)
    shift 3
    for _ in $(seq "$runs"); do
        for program in "$@"; do
            : >"$stages"
            first "$out" "$program" >/dev/null
            # One line of "NAME BEGUN ENDED" for each stage of this launch, numbered where a call comes again.
            awk -v program="$(basename "$program")" '{ seen[$1]++; name = seen[$1] > 1 ? $1 "#" seen[$1] : $1
                print program, name, $2, $3 }' "$stages"
        done
    done | awk '{ key = $1 " " $2; if (!(key in n)) order[++keys] = key; n[key]++; begun[key, n[key]] = $3
                  ended[key, n[key]] = $4 }
        function median(values, count,    i, j, t) {
            for (i = 2; i <= count; i++) for (j = i; j > 1 && values[j - 1] > values[j]; j--) {
                t = values[j]; values[j] = values[j - 1]; values[j - 1] = t }
            return count % 2 ? values[(count + 1) / 2] : (values[count / 2] + values[count / 2 + 1]) / 2 }
        END { for (k = 1; k <= keys; k++) { key = order[k]; delete b; delete e
                  for (i = 1; i <= n[key]; i++) { b[i] = begun[key, i]; e[i] = ended[key, i] }
                  printf "%s: %.1f to %.1f ms (%d launches)\n", key, median(b, n[key]), median(e, n[key]), n[key] } }'
    rm -f "$out" "$stages"
    exit 0
fi

if [ "$seconds" = --first-frame-stages ]; then
    shim=$(mktemp --suffix=.so)
    cc -O2 -shared -fPIC -o "$shim" "$here/first_present.c" -ldl
    runs=${2:-10}
    shift $(($# < 2 ? $# : 2))
    [ $# -gt 0 ] || set -- "$root/build/release/tarnwick" "$flare"
    xvfb-run -a -s "-screen 0 1024x1067x24" "$0" --first-frame-stages-inside "$runs" "$shim" "$@"
    rm -f "$shim"
    exit 0
fi

if [ "$seconds" = --first-frames ]; then
    shim=$(mktemp --suffix=.so)
    cc -O2 -shared -fPIC -o "$shim" "$here/first_present.c" -ldl
    xvfb-run -a -s "-screen 0 1024x1067x24" "$0" --first-frames-inside "${2:-10}" "$shim"
    rm -f "$shim"
    exit 0
fi

# Inside the virtual screen: Flare at its menu.
if [ "$seconds" = --flare-inside ]; then
    seconds=$2
    home=$(mktemp -d)
    flareHome "$home"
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
flareLine=$(xvfb-run -a -s "-screen 0 1024x768x24" "$0" --flare-inside "$seconds")
echo "$flareLine"
ours=$(mktemp)
xvfb-run -a -s "-screen 0 600x1067x24" "$bench" --benchmark_filter='homeFrames|stillPanel/bag/|battleFrames|stillBattle' |
    tee "$ours"

# The ratios of this run: peak resident memory, and processor time per second and per pixel of each window.
flareCpu=$(sed -n 's/.*cpu_s=\([0-9.]*\).*/\1/p' <<<"$flareLine")
flarePeak=$(sed -n 's/.*peak_MB=\([0-9.]*\).*/\1/p' <<<"$flareLine")
awk -v flareCpu="$flareCpu" -v flarePeak="$flarePeak" -v flareSeconds="$seconds" '
    function counter(name,    at, rest) {
        at = index($0, " " name "=")
        if (!at) return ""
        rest = substr($0, at + length(name) + 2)
        return rest + 0
    }
    $1 ~ /^(homeFrames|stillPanel\/bag|battleFrames|stillBattle)/ {
        # Ours are measured over 10 s at 540 x 960, Flare over its seconds at 640 x 480.
        cpu = counter("cpu_s"); peak = counter("peak_MB")
        name = $1
        sub(/\/iterations.*/, "", name)
        line = sprintf("%s beside flare:", name)
        if (peak != "" && flarePeak > 0) line = line sprintf(" peak %.2f times", peak / flarePeak)
        if (cpu != "" && flareCpu > 0)
            line = line sprintf(", processor time per pixel %.2f times", (cpu / 10 / (540 * 960)) / (flareCpu / flareSeconds / (640 * 480)))
        print line
    }' "$ours"
rm -f "$ours"
