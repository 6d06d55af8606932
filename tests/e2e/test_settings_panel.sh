#!/usr/bin/env bash
# The settings panel by keys and mouse: Tab opens it over the title screen; a key pressed while the
# mouse rests on a binding cell becomes that binding, and Setup.ini has it once Tab closes the
# panel; another window size chosen on the mode button and Apply reopen the window at that size,
# run the self-test again and bring the title screen back with its pictures.
. "$(dirname "$0")/lib.sh"

# Window geometry as "W H".
window_size() { xdotool getwindowgeometry "$GAME_WIN" | awk '/Geometry:/ { split($2, s, "x"); print s[1], s[2] }'; }

# point X Y: moves the mouse onto a place of the virtual screen (1280 x 960 for a 4:3 window).
point() {
    local w h
    read -r w h < <(window_size)
    xdotool mousemove --window "$GAME_WIN" $(($1 * w / 1280)) $(($2 * h / 960))
    sleep 0.3  # a few frames, so the frame routine has latched the new position
}

count_lines() { log_text | grep -cxF -- "$1" || true; }

e2e_setup "$1"
game_start
wait_window 30
wait_log "Finished Loading" 60
sleep 3
point 640 700
[ "$(window_size)" == "800 600" ] || fail "the window starts at $(window_size), not 800 600"

# ---- Tab opens the panel (and writes the settings).
press Tab
wait_file_line "$WORK/Files/Setup.ini" "Key=10,69" 10
sleep 0.5
not_flat "$(capture open)"

# ---- The mouse rests on the Shoot cell while F is pressed: F becomes the fire binding.
point 429 54
press f
point 640 700
not_flat "$(capture bound)"
press Tab
wait_file_line "$WORK/Files/Setup.ini" "Key=10,70" 10

# ---- Another window size and Apply.
press Tab
sleep 0.5
point 100 120
xdotool click 1
sleep 0.3
not_flat "$(capture mode)"
point 35 290
xdotool click 1
wait_log "	Changed Graphics Mode ingame." 30
for i in $(seq 300); do [ "$(count_lines "Test Complete")" -ge 2 ] && break; sleep 0.1; done
[ "$(count_lines "Starting Engine Test")" -eq 2 ] || fail "Apply did not run the self-test again"
size=$(log_text | grep -x "	Resolution : [0-9]*x[0-9]*,[0-9]*" | tail -1 | sed 's/.*: \([0-9]*\)x\([0-9]*\),.*/\1 \2/')
[ -n "$size" ] && [ "$size" != "800 600" ] || fail "the display was not set up at another size ($size)"
for i in $(seq 100); do
    GAME_WIN=$(xdotool search --onlyvisible --name "^$GAME_TITLE_PREFIX" 2>/dev/null | head -1)
    [ -n "$GAME_WIN" ] && [ "$(window_size)" == "$size" ] && break
    sleep 0.1
done
[ "$(window_size)" == "$size" ] || fail "the window is $(window_size) after Apply, not $size"
read -r width height <<<"$size"
ini=$(tr -d '\r' <"$WORK/Files/Setup.ini")
for line in "Width=$width" "Height=$height" "Key=10,70"; do
    grep -qxF -- "$line" <<<"$ini" || fail "Setup.ini after Apply lacks \"$line\""
done

# ---- The title screen comes back, drawn with its pictures, and the game keeps running.
sleep 4
kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended after Apply"
shot=$(capture after-apply)
not_flat "$shot"
[ "$(count_lines "Finished Loading")" -eq 1 ] || fail "Apply ran the start-up again"
# The panel at the new size, for a look at it.
press Tab
sleep 0.5
not_flat "$(capture open-after-apply)"
press Tab
sleep 0.5
quit_from_title
echo "PASS"
