# Shared by ./play and ./check: install what is missing, configure and build.
# Sourced, not run: it leaves ROOT and BUILD_DIR set for the caller, which installs what it needs.

# What building and playing the game needs, and what only the tests need besides.
GAME_PACKAGES=(cmake g++ pkg-config libsdl2-dev libgl1-mesa-dev libgl1-mesa-dri libpng-dev zlib1g-dev
               libfreetype-dev libogg-dev libvorbis-dev libopenal-dev fonts-dejavu-core fonts-liberation)
TEST_PACKAGES=(libgtest-dev googletest xvfb xauth xdotool imagemagick python3
               clang libclang-rt-dev locales)

install_missing_packages() {  # packages...
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "These Debian packages are missing: ${missing[*]}" >&2
        echo "Run this as root once (or: sudo apt-get install ${missing[*]})." >&2
        exit 1
    fi
    echo "Installing: ${missing[*]}"
    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
}

# One non-English locale, so the date test can show that dates keep English month names.
TEST_LOCALE=de_DE.UTF-8
ensure_test_locale() {
    locale -a 2>/dev/null | grep -qix 'de_DE.utf-\?8' && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "The locale $TEST_LOCALE is missing; run as root once: localedef -i de_DE -f UTF-8 $TEST_LOCALE" >&2
        return 0
    fi
    localedef -i de_DE -f UTF-8 "$TEST_LOCALE" || echo "Could not generate the locale $TEST_LOCALE" >&2
}

configure() {  # build dir, extra cmake options...
    local dir=$1; shift
    local gen=()
    command -v ninja >/dev/null && gen=(-G Ninja)
    if [ ! -f "$dir/CMakeCache.txt" ]; then
        cmake -S "$ROOT" -B "$dir" "${gen[@]}" "$@" >/dev/null
    else
        cmake -S "$ROOT" -B "$dir" "$@" >/dev/null
    fi
}

build_targets() {  # build dir, targets... (none: everything)
    local dir=$1; shift
    local targets=()
    [ $# -gt 0 ] && targets=(--target "$@")
    cmake --build "$dir" -j "$(nproc)" "${targets[@]}"
}

configure_and_build() {  # build dir, extra cmake options...
    configure "$@"
    build_targets "$1"
}

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD_DIR=$ROOT/build
