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
# Every wait polls for what it waits for and fails only once its deadline has passed; the default
# deadline is generous, since a loaded machine may give the game only a few frames a second.
E2E_WAIT=${E2E_WAIT:-60}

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

# find_window: the game's visible window, into GAME_WIN. A search can end early on an X error
# while the game replaces its window, so it is asked again until it answers.
find_window() {
    GAME_WIN=$(xdotool search --onlyvisible --name "^$GAME_TITLE_PREFIX" 2>/dev/null | head -1)
    [ -n "$GAME_WIN" ]
}

# wait_window [seconds]: waits for the game's window and focuses it.
wait_window() {
    wait_until "game window" "${1:-$E2E_WAIT}" find_window
    timeout 5 xdotool windowfocus --sync "$GAME_WIN" 2>/dev/null || timeout 5 xdotool windowfocus "$GAME_WIN" || true
}

window_title() { xdotool getwindowname "$GAME_WIN"; }

# game_alive WHAT: fails when the game has ended while a wait for WHAT was going on.
game_alive() {
    [ -z "$GAME_PID" ] || kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended while waiting for $1"
}

# wait_until WHAT SECONDS COMMAND...: polls COMMAND until it succeeds.
wait_until() {
    local what=$1 limit=$2
    shift 2
    local end=$((SECONDS + limit))
    until "$@"; do
        [ $SECONDS -ge $end ] && fail "no $what within ${limit}s"
        game_alive "$what"
        sleep 0.2
    done
}

has_line() { [ -f "$1" ] && tr -d '\r' <"$1" | grep -qxF -- "$2"; }

# wait_log TEXT [seconds]: waits until a line of Debug.txt equals TEXT.
wait_log() { wait_until "line \"$1\" in Debug.txt" "${2:-$E2E_WAIT}" has_line "$WORK/Files/Debug.txt" "$1"; }

# wait_file_line FILE LINE [seconds]: waits until a line of FILE (CR LF or LF) equals LINE.
wait_file_line() { wait_until "line \"$2\" in $(basename "$1")" "${3:-$E2E_WAIT}" has_line "$1" "$2"; }

# wait_file FILE [seconds]: waits until FILE exists.
wait_file() { wait_until "file $(basename "$1")" "${2:-$E2E_WAIT}" test -e "$1"; }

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

# The waits below capture and compare pictures again and again: they run at a low priority, so
# that the games beside them, which they wait for, keep their share of the machine.
low() { nice -n 10 "$@"; }

# How long a polling wait pauses between two captures.
POLL_PAUSE=0.4

# capture NAME: screen capture into the artefacts folder; prints its path.
capture() {
    local out="$ARTIFACTS/${TEST_NAME}-$1.png"
    low import -window root "$out" 2>/dev/null || fail "screen capture failed"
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
    local limit=${1:-$E2E_WAIT} i=0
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

game_ended() { ! kill -0 "$GAME_PID" 2>/dev/null; }

# quit_from_title: Esc on the title screen, a key on the thank-you screen, and the game must end
# with status 0.
quit_from_title() {
    press_until Escape "thank-you screen" has_line "$WORK/Files/Debug.txt" "Play again, soon!!"
    press_until Return "end of the game" game_ended
    wait_exit
    [ "$GAME_RC" -eq 0 ] || fail "exit status $GAME_RC"
}

# start_to_title: starts the game and waits until its title screen has slid in; SHOT is its
# capture.
start_to_title() {
    game_start
    wait_window
    wait_log "Finished Loading"
    wait_title
}

# pixels_differing A B: the number of pixels in which the two pictures differ.
pixels_differing() { low compare -metric AE "$1" "$2" null: 2>&1 | cut -d' ' -f1; }

# Pictures that differ in more pixels than this are different pictures; a smaller change (a caption)
# may be asked for by setting it for one call.
DIFF_MIN=500

# over_min N: N (as compare prints it, maybe "1.2e+06") is more than DIFF_MIN.
over_min() { awk -v n="$1" -v m="$DIFF_MIN" 'BEGIN { exit !(n + 0 > m) }'; }

# differs A B: the two captures are not the same picture (more than DIFF_MIN pixels differ).
differs() {
    local n
    n=$(pixels_differing "$1" "$2")
    over_min "$n" || fail "$(basename "$2") hardly differs from $(basename "$1") ($n pixels)"
}

# The path of the capture that the last wait_capture_* took.
SHOT=""

# wait_capture_differs NAME REFERENCE [seconds]: captures NAME again and again until it is another
# picture than REFERENCE (more than DIFF_MIN pixels differ); SHOT is that capture.
wait_capture_differs() {
    local name=$1 ref=$2 limit=${3:-$E2E_WAIT} n end
    end=$((SECONDS + limit))
    while :; do
        SHOT=$(capture "$name") || fail "screen capture failed"
        n=$(pixels_differing "$ref" "$SHOT")
        over_min "$n" && return 0
        [ $SECONDS -ge $end ] &&
            fail "$(basename "$SHOT") hardly differs from $(basename "$ref") ($n pixels) after ${limit}s"
        game_alive "$name to change"
        sleep "$POLL_PAUSE"
    done
}

# Captures that differ in no more pixels than this show a screen at rest: its small animations (the
# title logo's sparkles) go on, while a slide or a fade changes far more.
STILL_MAX=3000

# wait_capture_settles NAME [seconds]: captures NAME until the picture holds still for a second
# (captures half a second apart, three in a row, differ in at most STILL_MAX pixels): a screen that
# slides or fades in has come to rest, however slowly its frames come. SHOT is the last capture.
wait_capture_settles() {
    local name=$1 limit=${2:-$E2E_WAIT} prev="$ARTIFACTS/${TEST_NAME}-$1.previous.png" still=0 n="" end
    end=$((SECONDS + limit))
    SHOT=$(capture "$name") || fail "screen capture failed"
    while [ $still -lt 2 ]; do
        [ $SECONDS -ge $end ] && fail "the picture $name did not hold still within ${limit}s ($n pixels changed)"
        game_alive "$name to hold still"
        mv "$SHOT" "$prev"
        sleep 0.5
        SHOT=$(capture "$name") || fail "screen capture failed"
        n=$(pixels_differing "$prev" "$SHOT")
        if DIFF_MIN=$STILL_MAX over_min "$n"; then still=0; else still=$((still + 1)); fi
    done
    rm -f "$prev"
}

# act_until WHAT ACTION COMMAND...: runs ACTION (one command line), and again every two seconds,
# until COMMAND succeeds: for input that the screen it is meant for must see, when an earlier
# screen may still be showing (and ignores or forgets it), or a frame may not yet have taken in
# the mouse's new place.
act_until() {
    local what=$1 action=$2
    shift 2
    local end=$((SECONDS + E2E_WAIT)) next=0
    until "$@"; do
        [ $SECONDS -ge $end ] && fail "no $what within ${E2E_WAIT}s of: $action"
        game_alive "$what"
        if [ $SECONDS -ge $next ]; then
            eval "$action"
            next=$((SECONDS + 2))
        fi
        sleep 0.1
    done
}

# press_until KEY WHAT COMMAND...: act_until with a key press.
press_until() {
    local k=$1
    shift
    act_until "$1" "press $k" "${@:2}"
}

# bright_pixels FILE: how many pixels are near white.
bright_pixels() { low convert "$1" -colorspace Gray -threshold 90% -format '%[fx:round(mean*w*h)]' info:; }

# menu_yellow FILE: yellow pixels in the left middle of the game's window, where the pause menu
# shows its chosen line in yellow; a run draws none there.
menu_yellow() {
    local geo x y w h
    geo=$(xdotool getwindowgeometry --shell "$GAME_WIN")
    x=$(sed -n 's/^X=//p' <<<"$geo")
    y=$(sed -n 's/^Y=//p' <<<"$geo")
    w=$(sed -n 's/^WIDTH=//p' <<<"$geo")
    h=$(sed -n 's/^HEIGHT=//p' <<<"$geo")
    low convert "$1" -crop "$((w * 35 / 100))x$((h * 35 / 100))+$x+$((y + h * 40 / 100))" +repage \
        -fuzz 25% -fill black +opaque yellow -fill white -opaque yellow -colorspace Gray \
        -format '%[fx:round(mean*w*h)]' info:
}

# wait_capture_count NAME COUNTER TEST VALUE [seconds]: captures NAME until COUNTER (bright_pixels,
# menu_yellow) of the capture passes the test (-ge, -le) against VALUE; SHOT is that capture.
wait_capture_count() {
    local name=$1 counter=$2 op=$3 value=$4 limit=${5:-$E2E_WAIT} n end
    end=$((SECONDS + limit))
    while :; do
        SHOT=$(capture "$name") || fail "screen capture failed"
        n=$("$counter" "$SHOT")
        [ "$n" "$op" "$value" ] && return 0
        [ $SECONDS -ge $end ] && fail "$name: $counter is $n, not $op $value, after ${limit}s"
        game_alive "$name"
        sleep "$POLL_PAUSE"
    done
}

# The near-white pixels of the title screen as wait_title last saw it.
TITLE_BRIGHT=0

# wait_title [NAME]: the title screen once it has come to rest: the load's last picture (a bare
# gradient) stays up for a while, the title's white texts show from its first frame, and then its
# panel slides in. SHOT is its capture.
wait_title() {
    wait_capture_count "${1:-title}" bright_pixels -ge 300
    wait_capture_settles "${1:-title}"
    TITLE_BRIGHT=$(bright_pixels "$SHOT")
}

# wait_run_picture NAME: once a run has started, its picture, which has far less white than the
# title's (TITLE_BRIGHT, from wait_title); SHOT is its capture.
wait_run_picture() { wait_capture_count "$1" bright_pixels -le $((TITLE_BRIGHT / 2)); }

# png_whole FILE: FILE is a PNG that decodes to its end (the game writes it in place).
png_whole() { convert -regard-warnings "$1" null: 2>/dev/null; }

# wait_run_started: after a start key, waits until the run's dungeon picture has been written.
wait_run_started() {
    wait_until "run started (Previous_Dungeon.png written)" "$E2E_WAIT" png_whole "$WORK/Files/Previous_Dungeon.png"
}

# play_and_quit_run: on the title screen (after wait_title), starts a run with fire, quits it from
# the pause screen and waits for the name screen after "Game Over". The run's picture has far less
# white than the title; the pause menu's chosen line is yellow; the name screen is green text on a
# bare gradient, without the white outline of "Game Over" (which a capture may or may not catch:
# the game shows it while it waits, drawing nothing).
play_and_quit_run() {
    press e
    wait_run_started
    wait_run_picture run
    press Escape
    wait_capture_count pause menu_yellow -ge 40
    press Down space
    wait_capture_count name-entry bright_pixels -le 50
}

# log_text: Debug.txt with CR LF turned into LF.
log_text() { tr -d '\r' <"$WORK/Files/Debug.txt"; }
