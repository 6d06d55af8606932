#!/usr/bin/env bash
# The title's score panel shows the board of the records in nuscores.dat: first with no score file
# (an empty board), then with a file of three runs. Pointing at a row shows its details box.
. "$(dirname "$0")/lib.sh"
DATA_DIR=$(cd "$(dirname "$0")/../data" && pwd)
e2e_setup "$1"
game_dir=$(ls -d "$WORK"/Files/[0-9][0-9][0-9] | head -1)

# crop CAPTURE OUT W H X Y: a part of the window (X, Y relative to the window) from a capture of
# the whole screen.
crop() {
    local geo
    geo=$(xdotool getwindowgeometry --shell "$GAME_WIN")
    local wx wy
    wx=$(echo "$geo" | sed -n 's/^X=//p')
    wy=$(echo "$geo" | sed -n 's/^Y=//p')
    convert "$1" -crop "$3x$4+$(($5 + wx))+$(($6 + wy))" +repage "$2"
}
# The board rows of the panel (virtual y 371 onward, right part of the 800x600 window).
board_crop() { crop "$1" "$2" 260 230 535 225; }

start_to_title
empty=$(capture empty-board)
quit_from_title
[ -f "$game_dir/nuscores.dat" ] || fail "no nuscores.dat written on exit"

cp "$DATA_DIR/nuscores_three_runs.dat" "$game_dir/nuscores.dat"
rm -f "$WORK/Files/Debug.txt"
start_to_title
board=$(capture board)
not_flat "$board"
board_crop "$empty" "$ARTIFACTS/${TEST_NAME}-empty-crop.png"
board_crop "$board" "$ARTIFACTS/${TEST_NAME}-board-crop.png"
differs "$ARTIFACTS/${TEST_NAME}-empty-crop.png" "$ARTIFACTS/${TEST_NAME}-board-crop.png"

# Point at the first row (virtual y 371..388, x from the panel's left + 9): the details box opens
# above the board.
xdotool mousemove --window "$GAME_WIN" 625 238
crop "$board" "$ARTIFACTS/${TEST_NAME}-nodetails-crop.png" 260 90 535 140
details_crop() {
    crop "$(capture details)" "$ARTIFACTS/${TEST_NAME}-details-crop.png" 260 90 535 140
    over_min "$(pixels_differing "$ARTIFACTS/${TEST_NAME}-nodetails-crop.png" "$ARTIFACTS/${TEST_NAME}-details-crop.png")"
}
wait_until "details box" "$E2E_WAIT" details_crop

quit_from_title
# The exit saved the three runs back, newest first, still readable.
[ "$(tr -d '\r' <"$game_dir/nuscores.dat" | wc -l)" -eq 4 ] || fail "nuscores.dat does not hold the account line and three runs"
echo "PASS"
