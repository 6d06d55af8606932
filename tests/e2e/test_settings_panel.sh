#!/usr/bin/env bash
# The settings panel by keys and mouse: Tab opens it over the title screen; a key pressed while the
# mouse rests on a binding cell becomes that binding, and Setup.ini has it once Tab closes the
# panel; another window size chosen on the mode button and Apply reopen the window at that size,
# run the self-test again and bring the title screen back with its pictures.
. "$(dirname "$0")/lib.sh"

# Window geometry as "W H".
window_size() { xdotool getwindowgeometry "$GAME_WIN" | awk '/Geometry:/ { split($2, s, "x"); print s[1], s[2] }'; }

# part CAPTURE OUT X Y W H: a part of the window, given in units of the virtual screen (1280 x 960
# for a 4:3 window), cut from a capture of the whole screen.
part() {
    local w h wx wy geo
    read -r w h < <(window_size)
    geo=$(xdotool getwindowgeometry --shell "$GAME_WIN")
    wx=$(sed -n 's/^X=//p' <<<"$geo")
    wy=$(sed -n 's/^Y=//p' <<<"$geo")
    low convert "$1" -crop "$(($5 * w / 1280))x$(($6 * h / 960))+$((wx + $3 * w / 1280))+$((wy + $4 * h / 960))" +repage "$2"
}

# part_changed REFERENCE X Y W H: that part of a new capture differs from the same part of REFERENCE.
part_changed() {
    local ref=$1 now
    shift
    now=$(capture now)
    part "$ref" "$ARTIFACTS/${TEST_NAME}-part-before.png" "$@"
    part "$now" "$ARTIFACTS/${TEST_NAME}-part-now.png" "$@"
    DIFF_MIN=10 over_min "$(pixels_differing "$ARTIFACTS/${TEST_NAME}-part-before.png" "$ARTIFACTS/${TEST_NAME}-part-now.png")"
}

# point X Y: moves the mouse onto a place of the virtual screen and waits until the frame routine
# has taken the move in: the game draws its own pointer, so a frame shows it there.
point() {
    local w h before
    read -r w h < <(window_size)
    before=$(capture pointer)
    xdotool mousemove --window "$GAME_WIN" $(($1 * w / 1280)) $(($2 * h / 960))
    wait_until "pointer drawn at $1,$2" "$E2E_WAIT" part_changed "$before" "$1" "$2" 24 32
}

# Setup.ini's identity: the game replaces it whole by a rename, so every write gives a new inode.
ini_id() { stat -c %i "$WORK/Files/Setup.ini" 2>/dev/null || echo none; }
ini_rewritten() { [ "$(ini_id)" != "$1" ]; }

count_lines() { log_text | grep -cxF -- "$1" || true; }

e2e_setup "$1"
start_to_title
point 640 700
[ "$(window_size)" == "800 600" ] || fail "the window starts at $(window_size), not 800 600"

# ---- Tab opens the panel (and writes the settings).
title=$SHOT
press Tab
wait_file_line "$WORK/Files/Setup.ini" "Key=10,69"
wait_capture_differs open "$title"
wait_capture_settles open
not_flat "$SHOT"

# ---- The mouse rests on the Shoot cell while F is held: F becomes the fire binding. Tab then
# closes the panel and writes the bindings; a try whose F the panel did not see while the mouse was
# on the cell writes the old one, and the panel is opened for another. (F is let go before Tab: once
# it is the fire binding, the title would start a run with it as soon as the panel is away.)
point 429 54
end=$((SECONDS + E2E_WAIT))
while :; do
    before=$(ini_id)
    xdotool keydown f
    sleep 0.5
    capture bound >/dev/null
    xdotool keyup f
    press Tab
    wait_until "Setup.ini written on Tab" "$E2E_WAIT" ini_rewritten "$before"
    has_line "$WORK/Files/Setup.ini" "Key=10,70" && break
    [ $SECONDS -ge $end ] && fail "holding F on the Shoot cell never bound it"
    press Tab
    wait_capture_settles open
done
point 640 700

# ---- Another window size and Apply.
wait_capture_settles closed
closed=$SHOT
press Tab
wait_capture_differs open "$closed"
wait_capture_settles open
opened=$SHOT
point 100 120
xdotool click 1
# The size shown under the mode button (the pointer is right of it).
wait_until "another display mode shown" "$E2E_WAIT" part_changed "$opened" 16 125 72 22
not_flat "$(capture mode)"
point 35 290
xdotool click 1
wait_log "	Changed Graphics Mode ingame."
two_self_tests() { [ "$(count_lines "Test Complete")" -ge 2 ]; }
wait_until "second self-test" "$E2E_WAIT" two_self_tests
[ "$(count_lines "Starting Engine Test")" -eq 2 ] || fail "Apply did not run the self-test again"
size=$(log_text | grep -x "	Resolution : [0-9]*x[0-9]*,[0-9]*" | tail -1 | sed 's/.*: \([0-9]*\)x\([0-9]*\),.*/\1 \2/')
[ -n "$size" ] && [ "$size" != "800 600" ] || fail "the display was not set up at another size ($size)"
window_at_size() {
    GAME_WIN=$(xdotool search --onlyvisible --name "^$GAME_TITLE_PREFIX" 2>/dev/null | head -1)
    [ -n "$GAME_WIN" ] && [ "$(window_size)" == "$size" ]
}
wait_until "window at $size after Apply" "$E2E_WAIT" window_at_size
read -r width height <<<"$size"
ini=$(tr -d '\r' <"$WORK/Files/Setup.ini")
for line in "Width=$width" "Height=$height" "Key=10,70"; do
    grep -qxF -- "$line" <<<"$ini" || fail "Setup.ini after Apply lacks \"$line\""
done

# ---- The title screen comes back, drawn with its pictures, and the game keeps running.
wait_capture_settles after-apply
kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended after Apply"
not_flat "$SHOT"
after=$SHOT
[ "$(count_lines "Finished Loading")" -eq 1 ] || fail "Apply ran the start-up again"
# The panel at the new size, for a look at it.
press Tab
wait_capture_differs open-after-apply "$after"
wait_capture_settles open-after-apply
not_flat "$SHOT"
press Tab
quit_from_title
echo "PASS"
