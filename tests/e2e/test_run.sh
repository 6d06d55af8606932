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
wait_window 30
wait_log "Finished Loading" 60
sleep 3.5
not_flat "$(capture title)"

press e
wait_run_started
sleep 0.5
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
sleep 2
start=$(capture run-start)
not_flat "$start"

hold d 0.6
hold s 0.6
sleep 0.3
walked=$(capture run-walked)
differs "$start" "$walked"

xdotool keydown e
sleep 0.25
fired=$(capture run-firing)
xdotool keyup e
differs "$walked" "$fired"
sleep 0.5

press Escape
sleep 1
paused=$(capture pause)
not_flat "$paused"
differs "$fired" "$paused"
kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended on the pause screen"

# Down to Quit, then choose it.
press Down space
sleep 0.6
over=$(capture game-over)
not_flat "$over"
sleep 2.5
# Return confirms the name when the game asks for it; the title screen ignores it.
press Return
sleep 1
back=$(capture title-again)
not_flat "$back"
differs "$over" "$back"

quit_from_title
echo "PASS"
