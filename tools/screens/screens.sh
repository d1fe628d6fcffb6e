#!/usr/bin/env bash
# Screenshots of every screen the game can show, in each of its languages, and a contact sheet per language.
#
#   tools/screens/screens.sh OUTDIR    writes OUTDIR/<lang>/<NN>-<screen>.png and OUTDIR/<lang>.png (the sheet)
#   tools/screens/screens.sh --check   plays every script in English without a screenshot, as the tests do
#
# It builds nothing: it plays the scripts beside it with build/release/tarnwick-drive (or $DRIVE). 01-first-run.drive
# starts a new kingdom and leaves the middle-game save that every other script starts from, on a copy of its own. A
# line that says only "language" switches to the language of the run; each script has one after every launch.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
drive=${DRIVE:-$root/build/release/tarnwick-drive}
languages=("en:English" "zh-Hans:Chinese (Simplified)" "zh-Hant:Chinese (Traditional)")

usage() {
    echo "usage: $0 OUTDIR | --check" >&2
    exit 2
}
[ $# -eq 1 ] || usage
check=false
if [ "$1" = --check ]; then
    check=true
    languages=("${languages[0]}")
elif [[ "$1" == -* ]]; then
    usage
fi
[ -x "$drive" ] || { echo "error: no $drive; build it first (cmake --build build/release)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# play SCRIPT LANGUAGE DATA_DIR SHOT_DIR: the script's own first line keeps its options.
play() {
    local script=$1 language=$2 data=$3 shots=$4 log
    log="$work/$(basename "$shots")-$(basename "$script").log"
    local filter="s/^language\$/language $language/" pictures=(--shots "$shots")
    $check && pictures=()
    mkdir -p "$shots"
    # From the scripts' own folder, so that what they include is found; without --shots nothing is drawn.
    if ! (cd "$here" && sed "$filter" "$script" | "$drive" --data-dir "$data" "${pictures[@]}" - >"$log" 2>&1); then
        echo "error: $(basename "$script") in $language:" >&2
        cat "$log" >&2
        return 1
    fi
}

# every_screen CODE LANGUAGE: all scripts in one language, each from its own copy of the prepared save.
every_screen() {
    local code=$1 language=$2 shots save script copy
    shots=$([ "$check" = true ] && echo "$work/shots" || echo "$out/$code")
    save="$work/$code/save"
    mkdir -p "$save"
    play "$here/01-first-run.drive" "$language" "$save" "$shots"
    for script in "$here"/[0-9][0-9]-*.drive; do
        [ "$(basename "$script")" = 01-first-run.drive ] && continue
        copy="$work/$code/$(basename "$script" .drive)"
        cp -r "$save" "$copy"
        play "$script" "$language" "$copy" "$shots"
        rm -rf "$copy"
    done
    if ! $check; then
        python3 "$root/tools/contact_sheet.py" "$shots" "$out/$code.png"
        echo "$language: $(ls "$shots" | wc -l) screens in $shots, the sheet in $out/$code.png"
    fi
}

out=""
if ! $check; then
    mkdir -p "$1"
    out=$(cd "$1" && pwd)
    rm -rf "${out:?}"/{en,zh-Hans,zh-Hant}
fi

# The languages play side by side, one process each.
pids=()
for entry in "${languages[@]}"; do
    every_screen "${entry%%:*}" "${entry#*:}" &
    pids+=($!)
done
failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
exit $failed
