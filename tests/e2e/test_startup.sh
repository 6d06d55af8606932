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

# With no Setup.ini and a driver that opens, the audio section is just its two lines.
wait_log "Finished Loading" 60
expected=$(printf '%s\n' "Morvane's Pelloran Engine" "----------------------------" "Week #$number" \
    "----------------------------" "$title" "----------------------------" "" "Loading" \
    "Setting Audio Driver" "Set Audio Driver" "" "	Requested Resolution : 800x600" \
    "	Setup Loaded" "" "Grabbing Previous Scores" "")
actual=$(log_text | head -n 16)
[ "$actual" == "$expected" ] || { diff <(echo "$expected") <(echo "$actual") >&2; fail "start-up log differs"; }
# Every line ends in CR LF.
[ "$(grep -c $'\r$' "$WORK/Files/Debug.txt")" -eq "$(wc -l <"$WORK/Files/Debug.txt")" ] || fail "a log line does not end in CR LF"

wait_title
not_flat "$SHOT"

close_window
wait_exit
rc=$GAME_RC
[ "$rc" -eq 0 ] || fail "exit status $rc after closing the window"

# The driver the default rule chose is one that Setup.ini offers.
driver=$(tr -d '\r' <"$WORK/Files/Setup.ini" | sed -n 's/^AudioDriver = //p')
[ -n "$driver" ] || fail "Setup.ini names no audio driver"
has_line "$WORK/Files/Setup.ini" "; AudioDriver = $driver" || fail "Setup.ini does not offer its driver: $driver"
# The sound libraries' probing (every backend is tried at start) leaves the terminal alone.
noise=$(grep -E "^(ALSA lib |AL lib: )|couldn't open play stream" "$WORK/game.out" | head -5)
[ -z "$noise" ] || fail "sound library messages on the terminal: $noise"
echo "PASS"
