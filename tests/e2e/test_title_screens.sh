#!/usr/bin/env bash
# The title screen shows; F11 saves a screenshot of the window's size in Files/ and logs it; Esc
# shows the thank-you screen, and a key then ends the game with status 0 after writing Setup.ini.
. "$(dirname "$0")/lib.sh"
e2e_setup "$1"
game_start
wait_window
wait_log "Finished Loading"
wait_title
not_flat "$SHOT"
title=$SHOT

press F11
wait_log "	Saved Screenshot 1"
shot=$(ls "$WORK"/Files/Fenwixs\ Drubble\ \(Screenshot_*\).png 2>/dev/null | head -1)
[ -n "$shot" ] || fail "no screenshot in Files/"
case "$(basename "$shot")" in
    "Fenwixs Drubble (Screenshot_"[0-3][0-9]" "[A-Z][a-z][a-z]" "[0-9][0-9][0-9][0-9]"_"[0-9][0-9][0-9][0-9][0-9][0-9]").png") ;;
    *) fail "screenshot name \"$(basename "$shot")\"" ;;
esac
size=$(identify -format '%wx%h' "$shot")
[ "$size" == "800x600" ] || fail "screenshot is $size, the window is 800x600"
log_text | grep -qxF "	Saving Screenshot : $(basename "$shot")" || fail "the screenshot's name is not logged"
cp "$shot" "$ARTIFACTS/${TEST_NAME}-f11.png"

press Escape
wait_log "Play again, soon!!"
wait_capture_differs thanks "$title"
wait_capture_settles thanks
not_flat "$SHOT"
[ -f "$WORK/Files/Setup.ini" ] || fail "Setup.ini was not written on exit"
kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended before a key was pressed on the thank-you screen"

# Waiting for a key must not spin a core: CPU time over three seconds of waiting.
ticks() { awk '{ print $14 + $15 }' "/proc/$GAME_PID/stat"; }
t0=$(ticks); sleep 3; t1=$(ticks)
hz=$(getconf CLK_TCK)
awk -v d=$((t1 - t0)) -v hz="$hz" 'BEGIN { exit !(d / hz / 3 < 0.3) }' ||
    fail "the thank-you screen used $(awk -v d=$((t1 - t0)) -v hz="$hz" 'BEGIN { printf "%.2f", d / hz / 3 }') of a core while waiting"
echo "thank-you screen waiting: $(awk -v d=$((t1 - t0)) -v hz="$hz" 'BEGIN { printf "%.3f", d / hz / 3 }') of a core"

press Return
wait_exit
rc=$GAME_RC
[ "$rc" -eq 0 ] || fail "exit status $rc"
tail=$(log_text | tail -n 5)
expected=$(printf '%s\n' "Closing Up" "" "Bye!" "" "Play again, soon!!")
[ "$tail" == "$expected" ] || fail "Debug.txt does not end with the exit lines"
echo "PASS"
