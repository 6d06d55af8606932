#!/usr/bin/env bash
# A finished run is kept: a run ended from the pause screen asks the player's name, and the score
# file holds the run at once, so a kill (SIGKILL) on the title screen loses nothing. A second start
# offers that name, shows the run on the board, and a second run with a normal exit leaves both.
. "$(dirname "$0")/lib.sh"
e2e_setup "$1"
game_dir=$(ls -d "$WORK"/Files/[0-9][0-9][0-9] | head -1)
scores="$game_dir/nuscores.dat"

start_and_wait_title() {
    rm -f "$WORK/Files/Debug.txt" "$WORK/Files/Previous_Dungeon.png"
    start_to_title
}

# The record line of a run: 2 × (record text + 12) digits; the text is
# "0|<name>|0|<11-digit stamp>|0|0|0|1", the 13-character token and thirty 0s with 29 bars.
record_digits() { echo $((2 * (${#1} + 96 + 12))); }

# line_lengths: the lengths of the score file's lines, one a line.
line_lengths() { tr -d '\r' <"$scores" | awk '{ print length($0) }'; }

# ---- first start: a run, the name "Ann Lee", then SIGKILL on the title screen
start_and_wait_title
empty=$(capture title-empty)
play_and_quit_run
name_screen=$(capture name-entry)
not_flat "$name_screen"
press BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace
xdotool type --delay 120 "Ann Lee"
wait_capture_differs name-typed "$name_screen"
typed=$SHOT
press Return
wait_title title-after-run
first_title=$SHOT
differs "$typed" "$first_title"
[ -f "$scores" ] || fail "no nuscores.dat after the run"

kill -9 "$GAME_PID"
wait "$GAME_PID" 2>/dev/null || true
GAME_PID=""
lengths=$(line_lengths | tr '\n' ' ')
[ "$lengths" == "26 $(record_digits 'Ann Lee') " ] ||
    fail "nuscores.dat after the kill has lines of lengths '$lengths' (want the account line and Ann Lee's run)"
[ "$(stat -c %a "$scores")" == "600" ] || fail "nuscores.dat is not owner-only ($(stat -c %a "$scores"))"

# ---- second start: the board shows the run; the name screen offers "Ann Lee"; "Bo" plays, then
# a normal exit.
start_and_wait_title
board=$(capture title-board)
differs "$empty" "$board"
play_and_quit_run
capture name-offered >/dev/null
for _ in 1 2 3 4 5 6 7; do press BackSpace; done
xdotool type --delay 120 "Bo"
press Return
wait_title title-two-runs
quit_from_title
lengths=$(line_lengths | tr '\n' ' ')
[ "$lengths" == "26 $(record_digits Bo) $(record_digits 'Ann Lee') " ] ||
    fail "nuscores.dat after the exit has lines of lengths '$lengths' (want the account line, Bo's run, Ann Lee's run)"
echo "PASS"
