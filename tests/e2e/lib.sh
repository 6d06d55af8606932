# Helpers for end-to-end tests: run the real game in a fresh copy of the dist tree under a private
# Xvfb, find its window, press keys as a player would, capture the screen, and read what it wrote.
# Every wait is bounded; only processes started here are ended.
set -u
E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$E2E_DIR/xvfb.sh"

GAME_PID=""
GAME_WIN=""
WORK=""
ARTIFACTS=${E2E_ARTIFACTS:-/tmp/drubble-e2e-artifacts}
TEST_NAME=$(basename "$0" .sh)
GAME_TITLE_PREFIX="#"

fail() {
    echo "FAIL: $*" >&2
    if [ -n "$WORK" ] && [ -f "$WORK/Files/Debug.txt" ]; then
        echo "--- Debug.txt" >&2
        tr -d '\r' <"$WORK/Files/Debug.txt" | tail -40 >&2
    fi
    exit 1
}

e2e_cleanup() {
    if [ -n "$GAME_PID" ] && kill -0 "$GAME_PID" 2>/dev/null; then
        kill "$GAME_PID" 2>/dev/null || true
        sleep 0.5
        kill -9 "$GAME_PID" 2>/dev/null || true
    fi
    stop_xvfb
    [ -n "$WORK" ] && rm -rf "$WORK"
}

# e2e_setup DIST [geometry]: fresh copy of the dist tree, private X server.
e2e_setup() {
    local dist=$1
    [ -x "$dist/drubble" ] || fail "no game at $dist/drubble"
    WORK=$(mktemp -d /tmp/drubble-e2e.XXXXXX)
    cp -r "$dist/." "$WORK/"
    rm -f "$WORK/Files/Setup.ini" "$WORK/Files/Debug.txt" "$WORK/Files/Previous_Dungeon.png"
    rm -f "$WORK"/Files/*/nuscores.dat "$WORK"/Files/*Screenshot*.png
    mkdir -p "$ARTIFACTS"
    trap e2e_cleanup EXIT
    start_xvfb "${2:-1280x1024x24}" || fail "Xvfb did not start"
    export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null}
}

game_start() {
    (cd "$WORK" && exec ./drubble >"$WORK/game.out" 2>&1) &
    GAME_PID=$!
}

# wait_window [seconds]: waits for the game's window and focuses it.
wait_window() {
    GAME_WIN=$(timeout "${1:-30}" xdotool search --sync --onlyvisible --name "^$GAME_TITLE_PREFIX" 2>/dev/null | head -1)
    [ -n "$GAME_WIN" ] || fail "the game's window did not appear"
    timeout 5 xdotool windowfocus --sync "$GAME_WIN" 2>/dev/null || timeout 5 xdotool windowfocus "$GAME_WIN" || true
}

window_title() { xdotool getwindowname "$GAME_WIN"; }

# wait_log TEXT [seconds]: waits until a line of Debug.txt equals TEXT.
wait_log() {
    local text=$1 limit=${2:-30} i=0
    while [ $i -lt $((limit * 10)) ]; do
        [ -f "$WORK/Files/Debug.txt" ] && tr -d '\r' <"$WORK/Files/Debug.txt" | grep -qxF -- "$text" && return 0
        kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended while waiting for \"$text\""
        sleep 0.1
        i=$((i + 1))
    done
    fail "Debug.txt never showed \"$text\""
}

# wait_file_line FILE LINE [seconds]: waits until a line of FILE (CR LF or LF) equals LINE.
wait_file_line() {
    local file=$1 text=$2 limit=${3:-10} i=0
    while [ $i -lt $((limit * 10)) ]; do
        [ -f "$file" ] && tr -d '\r' <"$file" | grep -qxF -- "$text" && return 0
        sleep 0.1
        i=$((i + 1))
    done
    fail "$(basename "$file") never showed \"$text\""
}

# press KEY...: taps keys (xdotool key names), one after another.
press() {
    local k
    for k in "$@"; do
        xdotool keydown "$k"
        sleep 0.12
        xdotool keyup "$k"
        sleep 0.12
    done
}

# hold KEY SECONDS: holds a key down.
hold() {
    xdotool keydown "$1"
    sleep "$2"
    xdotool keyup "$1"
}

# capture NAME: screen capture into the artefacts folder; prints its path.
capture() {
    local out="$ARTIFACTS/${TEST_NAME}-$1.png"
    import -window root "$out" 2>/dev/null || fail "screen capture failed"
    echo "$out"
}

# not_flat FILE: the picture is not a single colour.
not_flat() {
    local sd
    sd=$(convert "$1" -colorspace Gray -format '%[fx:standard_deviation]' info:)
    awk -v s="$sd" 'BEGIN { exit !(s > 0.01) }' || fail "$1 is a flat picture"
}

# close_window: what the window's close button sends.
close_window() { python3 "$E2E_DIR/close_window.py" "$GAME_WIN"; }

# wait_exit [seconds]: waits for the game to end and sets GAME_RC to its exit status.
GAME_RC=""
wait_exit() {
    local limit=${1:-20} i=0
    while kill -0 "$GAME_PID" 2>/dev/null; do
        [ $i -ge $((limit * 10)) ] && fail "the game did not end"
        sleep 0.1
        i=$((i + 1))
    done
    GAME_RC=0
    wait "$GAME_PID" || GAME_RC=$?
    GAME_PID=""
    if [ "$GAME_RC" -ne 0 ]; then
        echo "--- game output" >&2
        tail -20 "$WORK/game.out" >&2
    fi
}

# quit_from_title: Esc on the title screen, a key on the thank-you screen, and the game must end
# with status 0.
quit_from_title() {
    press Escape
    wait_log "Play again, soon!!" 20
    press Return
    wait_exit 20
    [ "$GAME_RC" -eq 0 ] || fail "exit status $GAME_RC"
}

# start_to_title: starts the game and waits until its title screen has slid in.
start_to_title() {
    game_start
    wait_window 30
    wait_log "Finished Loading" 60
    sleep 3.5  # the load's hold, then the title's panel slides in
}

# differs A B: the two captures are not the same picture (more than 500 pixels differ).
differs() {
    local n
    n=$(compare -metric AE "$1" "$2" null: 2>&1 | cut -d' ' -f1)
    awk -v n="$n" 'BEGIN { exit !(n + 0 > 500) }' || fail "$(basename "$2") hardly differs from $(basename "$1") ($n pixels)"
}

# wait_run_started: after a start key, waits until the run's dungeon picture has been written.
wait_run_started() {
    local i=0
    while [ ! -f "$WORK/Files/Previous_Dungeon.png" ]; do
        [ $i -ge 300 ] && fail "no run started: Previous_Dungeon.png was not written"
        sleep 0.1
        i=$((i + 1))
    done
}

# play_and_quit_run: starts a run with fire, quits it from the pause screen and waits for the
# name screen after "Game Over".
play_and_quit_run() {
    press e
    wait_run_started
    sleep 2
    press Escape
    sleep 1
    press Down space
    sleep 3  # "Game Over" stays 1.5 s, then the name screen comes up
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended after the run"
}

# log_text: Debug.txt with CR LF turned into LF.
log_text() { tr -d '\r' <"$WORK/Files/Debug.txt"; }
