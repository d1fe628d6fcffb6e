# Shared by ./play, ./check and CI, which source it from the top of the checkout.

# Installs the packages of packages.txt that are missing.
install_packages() {
    local wanted missing=() package sudo=()
    mapfile -t wanted < <(grep -vE '^(#|$)' packages.txt)
    if ! grep -qsE '^ID="?debian' /etc/os-release; then
        [ -n "${TARNWICK_HAVE_PACKAGES:-}" ] && return
        echo "Tarnwick sets itself up on Debian only. Install this system's equivalents of" >&2
        echo "    ${wanted[*]}" >&2
        echo "and run again with TARNWICK_HAVE_PACKAGES=1." >&2
        exit 1
    fi
    for package in "${wanted[@]}"; do
        [[ "$(dpkg-query -W -f='${db:Status-Abbrev}' "$package" 2>/dev/null)" == *ii* ]] || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    echo "Installing ${missing[*]}"
    "${sudo[@]}" apt-get update
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

# build PRESET [TARGET...]
build() {
    local preset=$1
    shift
    [ -f "build/$preset/build.ninja" ] || cmake --preset "$preset"
    cmake --build --preset "$preset" ${1:+--target "$@"}
}

# run_tests PRESET [CTEST OPTION...]
run_tests() {
    ctest --preset "$1" --parallel "$(nproc)" "${@:2}"
}
