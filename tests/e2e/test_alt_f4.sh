#!/usr/bin/env bash
# Alt+F4 on any frame ends the game cleanly.
. "$(dirname "$0")/lib.sh"
e2e_setup "$1"
game_start
wait_window 30
wait_log "Finished Loading" 60
sleep 3
xdotool keydown alt keydown F4
sleep 0.3
xdotool keyup F4 keyup alt
sleep 0.5
press Return
wait_exit 20
rc=$GAME_RC
[ "$rc" -eq 0 ] || fail "exit status $rc after Alt+F4"
echo "PASS"
