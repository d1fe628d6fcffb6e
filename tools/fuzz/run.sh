#!/usr/bin/env bash
# Builds the save reader's fuzzer and runs it on its corpus for SECONDS (30 when not given). An input that crashes
# the reader, takes more than the memory limit or more than the time limit fails the run; it is left in build/fuzz.
# Usage: tools/fuzz/run.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/../.."
seconds=${1:-30}

# The reader may take 64 bytes of memory for each byte it reads; the largest seed is 700 kB, and the sanitizers and the
# fuzzer take some hundred megabytes of their own. Its time follows the bytes as well: the largest seed reads in a
# third of a second here, and a reader that keeps object ids by their own hash takes past the limit over it.
readonly memory_mb=512
readonly seconds_per_input=10

if ! command -v clang++ >/dev/null || ! compgen -G '/usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a' >/dev/null; then
    sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends clang libclang-rt-dev
fi

mkdir -p build/fuzz
clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all -Isrc \
    tools/fuzz/save_reader_fuzz.cpp src/state/save_format.cpp src/state/saved_value.cpp -lfmt \
    -o build/fuzz/save-reader-fuzz

# New inputs go to a folder of their own, so that the committed corpus stays as it is.
found=$(mktemp -d)
trap 'rm -rf "$found"' EXIT
cd build/fuzz
# The sanitizer keeps freed memory a while to catch late uses; a smaller quarantine keeps it clear of the limit.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=64
limits=(-rss_limit_mb="$memory_mb" -malloc_limit_mb="$memory_mb" -timeout="$seconds_per_input")
# Each seed whole, once: the large ones are those that name their parts over and over.
./save-reader-fuzz "${limits[@]}" ../../tools/fuzz/corpus/*
# Then mutations of inputs up to the size of a small save, which run some hundred times faster.
./save-reader-fuzz "${limits[@]}" -max_len=4096 -max_total_time="$seconds" -print_final_stats=1 "$found" \
    ../../tools/fuzz/corpus
