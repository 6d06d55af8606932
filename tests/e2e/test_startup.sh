#!/usr/bin/env bash
# Start with no Setup.ini: the window opens titled with the game's name, the start-up log reads as
# it must, the band background is drawn, and the close button ends the game with status 0.
. "$(dirname "$0")/lib.sh"
e2e_setup "$1"
game_start
wait_window
title=$(window_title)
case "$title" in
    "#"*" : Fenwix's Drubble") ;;
    *) fail "window title is \"$title\"" ;;
esac
number=${title#\#}
number=${number%% *}

# The audio section names the driver in use; which one depends on the machine's sound backends.
wait_log "Finished Loading" 60
driver=$(log_text | sed -n 10p)
case "$driver" in
    "	Audio Driver : "?*) driver=${driver#	Audio Driver : } ;;
    *) fail "the audio section does not name the driver in use: \"$driver\"" ;;
esac
expected=$(printf '%s\n' "Morvane's Pelloran Engine" "----------------------------" "Week #$number" \
    "----------------------------" "$title" "----------------------------" "" "Loading" \
    "Setting Audio Driver" "	Audio Driver : $driver" "Set Audio Driver" "" "	Requested Resolution : 800x600" \
    "	Setup Loaded" "" "Grabbing Previous Scores" "")
actual=$(log_text | head -n 17)
[ "$actual" == "$expected" ] || { diff <(echo "$expected") <(echo "$actual") >&2; fail "start-up log differs"; }
# Every line ends in CR LF.
[ "$(grep -c $'\r$' "$WORK/Files/Debug.txt")" -eq "$(wc -l <"$WORK/Files/Debug.txt")" ] || fail "a log line does not end in CR LF"

wait_title
not_flat "$SHOT"

close_window
wait_exit
rc=$GAME_RC
[ "$rc" -eq 0 ] || fail "exit status $rc after closing the window"

# The driver in use is one that Setup.ini offers (or none at all on a machine without sound).
if [ "$driver" != "none (no sound)" ]; then
    has_line "$WORK/Files/Setup.ini" "; AudioDriver = $driver" || fail "Setup.ini does not offer the driver in use: $driver"
fi
# The sound libraries' probing (every backend is tried at start) leaves the terminal alone.
noise=$(grep -E "^(ALSA lib |AL lib: )|couldn't open play stream" "$WORK/game.out" | head -5)
[ -z "$noise" ] || fail "sound library messages on the terminal: $noise"
echo "PASS"
