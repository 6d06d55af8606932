#!/usr/bin/env bash
# A run played with real keys: fire on the title screen starts it and the dungeon picture is
# written with only the dungeon's pixel values; walking and firing change the picture; Esc opens
# the pause screen; Quit shows "Game Over" and, once the name is confirmed, returns to the title
# screen; Esc there ends the game with status 0.
#   test_run.sh DIST [WIDTH HEIGHT]   (the game's default window of 800 x 600 unless a size is given)
. "$(dirname "$0")/lib.sh"
e2e_setup "$1"
if [ $# -ge 3 ]; then
    TEST_NAME="test_run-$2x$3"
    printf '[Graphics]\r\nFullscreen = False\r\nWidth=%s\r\nHeight=%s\r\n' "$2" "$3" >"$WORK/Files/Setup.ini"
fi
game_start
wait_window
wait_log "Finished Loading"
wait_title
not_flat "$SHOT"

press e
wait_run_started
size=$(identify -format '%wx%h' "$WORK/Files/Previous_Dungeon.png")
[ "$size" == "512x512" ] || fail "Previous_Dungeon.png is $size"
# One pixel a cell: void transparent, walls black, floors grey by brightness (4, 7, 10 × 32).
colours=$(convert "$WORK/Files/Previous_Dungeon.png" -depth 8 -alpha on txt:- | tail -n +2 | awk '{print $3}' | sort -u | tr '\n' ' ')
for c in $colours; do
    case "$c" in
        "#00000000" | "#000000FF" | "#808080FF" | "#E0E0E0FF" | "#FFFFFFFF") ;;
        *) fail "Previous_Dungeon.png holds the colour $c" ;;
    esac
done
wait_run_picture run-start
start=$SHOT
not_flat "$start"

# Walking: held until the picture has moved.
xdotool keydown d
wait_capture_differs run-walked "$start"
xdotool keyup d
walked=$SHOT

# Firing: held until shots show.
xdotool keydown e
wait_capture_differs run-firing "$walked"
xdotool keyup e
fired=$SHOT

# The pause menu's chosen line is yellow.
press Escape
wait_capture_count pause menu_yellow -ge 40
paused=$SHOT
not_flat "$paused"
differs "$fired" "$paused"

# Down to Quit, then choose it: "Game Over" and then the name screen, green text on a bare
# gradient (a capture may or may not catch "Game Over": the game shows it while it waits; the
# screen tests keep a picture of it, game_over.png).
press Down space
wait_capture_count name-entry bright_pixels -le 50
over=$SHOT
not_flat "$over"
# Return confirms the name once the name screen asks for it (it forgets keys pressed before);
# the score file holds the run from then on. The title screen ignores Return.
scores=$(ls -d "$WORK"/Files/[0-9][0-9][0-9] | head -1)/nuscores.dat
press_until Return "name confirmed (nuscores.dat)" test -e "$scores"
wait_title title-again
back=$SHOT
not_flat "$back"
differs "$over" "$back"

quit_from_title
echo "PASS"
