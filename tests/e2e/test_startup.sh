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

expected=$(printf '%s\n' "Morvane's Pelloran Engine" "----------------------------" "Week #$number" \
    "----------------------------" "$title" "----------------------------" "" "Loading" \
    "Setting Audio Driver" "Set Audio Driver" "" "	Requested Resolution : 800x600" "	Setup Loaded" "" \
    "Grabbing Previous Scores" "")
wait_log "Finished Loading"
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
echo "PASS"
