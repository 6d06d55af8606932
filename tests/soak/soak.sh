#!/usr/bin/env bash
# soak.sh DIST SECONDS: random input for a fixed time on the real game (built with sanitizers):
# keys of the bindings and the hot keys, mouse moves and clicks, on every screen they reach.
# Fails on a sanitizer report, a crash, a non-zero exit, or a hang (the picture unchanged for 10 s
# while input keeps arriving). A normal exit (Esc on the title, then a key) starts the game again.
. "$(dirname "$0")/../e2e/lib.sh"
TEST_NAME=soak
dist=$1 seconds=${2:-60}
e2e_setup "$dist" 1024x768x24
# Mesa and SDL keep allocations until exit; leak reports would be theirs, not the game's.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# Weighted choices: movement and fire most, the keys that leave a screen least.
KEYS=(w w w a a a s s s d d d e e e q space space Shift_L 1 2 3 5 8 Return BackSpace p l a y
      Tab Tab F12 F11 Escape Up Down Left Right)
SEED=${SOAK_SEED:-$RANDOM}
RANDOM=$SEED
echo "soak: $seconds s, seed $SEED"

sanitizer_report() { grep -E -m1 "AddressSanitizer|LeakSanitizer|runtime error:|UndefinedBehaviorSanitizer" "$WORK/game.out"; }

check_ended_game() {
    local report
    report=$(sanitizer_report) && fail "sanitizer report: $report"
    [ "$GAME_RC" -eq 0 ] || fail "the game ended with status $GAME_RC"
}

start_game() {
    : >"$WORK/game.out"
    game_start
    wait_window 60
    wait_log "Finished Loading" 120
}

frame_sum() { import -window root -depth 8 rgb:- 2>/dev/null | md5sum | cut -d' ' -f1; }

start_game
starts=1 presses=0
end=$((SECONDS + seconds))
last_sum="" same_since=$SECONDS next_look=$((SECONDS + 2))
while [ $SECONDS -lt $end ]; do
    if ! kill -0 "$GAME_PID" 2>/dev/null; then
        wait_exit 5
        check_ended_game
        start_game
        starts=$((starts + 1))
        last_sum="" same_since=$SECONDS
        continue
    fi
    case $((RANDOM % 10)) in
        0 | 1 | 2) xdotool mousemove $((RANDOM % 1024)) $((RANDOM % 768)) ;;
        3) xdotool click $((RANDOM % 2 + 1)) ;;
        *)
            k=${KEYS[$((RANDOM % ${#KEYS[@]}))]}
            xdotool keydown "$k"
            sleep 0.0$((RANDOM % 9 + 1))
            xdotool keyup "$k"
            ;;
    esac
    presses=$((presses + 1))
    sleep 0.0$((RANDOM % 5 + 1))
    if [ $SECONDS -ge $next_look ]; then
        next_look=$((SECONDS + 2))
        sum=$(frame_sum)
        if [ "$sum" != "$last_sum" ]; then
            last_sum=$sum same_since=$SECONDS
        elif [ $((SECONDS - same_since)) -ge 10 ] && kill -0 "$GAME_PID" 2>/dev/null; then
            capture hang >/dev/null
            fail "no new frame for 10 s (seed $SEED)"
        fi
    fi
done

# End through the window's close button and the thank-you screen, as a player would.
close_window
sleep 1
press Return
wait_exit 60
check_ended_game
echo "soak: $presses inputs, $starts starts, no fault (seed $SEED)"
echo "PASS"
