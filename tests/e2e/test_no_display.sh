#!/usr/bin/env bash
# Started where no display can be opened (no DISPLAY, as over SSH): the game says so on standard
# error, naming the display, logs it, and ends with a non-zero status within seconds.
. "$(dirname "$0")/lib.sh"
e2e_setup "$1"
unset DISPLAY WAYLAND_DISPLAY
start=$(date +%s)
game_start
wait_exit 15
elapsed=$(( $(date +%s) - start ))
[ "$GAME_RC" -ne 0 ] || fail "exit status 0 without a display"
[ "$elapsed" -le 10 ] || fail "took ${elapsed}s to give up"
grep -q "No display could be opened (DISPLAY is not set" "$WORK/game.out" ||
    fail "standard error does not say that no display could be opened: $(cat "$WORK/game.out")"
log_text | grep -q "^	No display could be opened (DISPLAY is not set" || fail "Debug.txt does not say it"
log_text | grep -qxF "Finished Loading" && fail "it went on loading"
[ -e "$WORK/Files/042/crash.dat" ] && fail "crash.dat was left behind"
echo "PASS"
