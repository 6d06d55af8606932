#!/usr/bin/env bash
# Alt+F4 on the title screen goes the regular way out: Setup.ini is written, the thank-you screen
# waits for a key, and the game then ends with status 0 after the exit lines of Debug.txt.
. "$(dirname "$0")/lib.sh"
e2e_setup "$1"
game_start
wait_window
wait_log "Finished Loading"
wait_title
[ -f "$WORK/Files/Setup.ini" ] && fail "Setup.ini exists before Alt+F4"
xdotool keydown alt keydown F4
sleep 0.3
xdotool keyup F4 keyup alt
wait_log "Play again, soon!!"
[ -f "$WORK/Files/Setup.ini" ] || fail "Setup.ini was not written on Alt+F4"
wait_capture_differs thanks "$SHOT"
wait_capture_settles thanks
not_flat "$SHOT"
kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended before a key was pressed on the thank-you screen"
press Return
wait_exit
rc=$GAME_RC
[ "$rc" -eq 0 ] || fail "exit status $rc after Alt+F4"
tail=$(log_text | tail -n 5)
expected=$(printf '%s\n' "Closing Up" "" "Bye!" "" "Play again, soon!!")
[ "$tail" == "$expected" ] || fail "Debug.txt does not end with the exit lines"
echo "PASS"
