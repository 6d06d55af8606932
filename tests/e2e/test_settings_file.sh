#!/usr/bin/env bash
# Setup.ini end to end: with no file, Tab writes exactly the default lines; with a file that asks for
# full screen at 1024 x 768, slow-system mode, two key bindings and an audio driver whose device is
# away, the log shows the reader's lines, the display, the assets, the self-test's results and
# budgets, and the bindings and the driver's name survive a rewrite.
. "$(dirname "$0")/lib.sh"

lines_end_in_crlf() {
    [ "$(grep -c $'\r$' "$1")" -eq "$(wc -l <"$1")" ] || fail "a line of $1 does not end in CR LF"
}

# ---- 1. No Setup.ini: Tab writes the defaults.
e2e_setup "$1" 1024x768x24
game_start
wait_window
wait_log "Finished Loading"
wait_title
press Tab
ini="$WORK/Files/Setup.ini"
# Written whole and renamed into place: once its last line shows, the file is complete.
wait_file_line "$ini" "Key=13,32"
lines_end_in_crlf "$ini"
mapfile -t got < <(tr -d '\r' <"$ini")
# A machine that cannot hold the frame rate gets slow-system mode from the self-test, which the
# file then keeps; that is the one line a default file may add.
if log_text | grep -qxF "Settings Overwritten, Set to Default Lower Limits at 30fps."; then
    [ "${got[5]}" == "ESS=1 ; This is a slow system, and things must run a wee bit slower for it.  Awww.." ] ||
        fail "the self-test chose slow-system mode but Setup.ini does not keep it"
    got=("${got[@]:0:5}" "${got[@]:6}")
fi
head=$(printf '%s\n' "${got[@]:0:10}")
expected_head=$(printf '%s\n' "[Graphics]" "Fullscreen = False" "GFX Engine = OpenGL" "Width=800" "Height=600" "" \
    "[Audio]" "Master = 50" "Sound = 50" "Music = 50")
[ "$head" == "$expected_head" ] || { diff <(echo "$expected_head") <(echo "$head") >&2; fail "Setup.ini head"; }
driver=${got[10]#AudioDriver = }
[ "${got[10]}" == "AudioDriver = $driver" ] && [ -n "$driver" ] || fail "line 11 is \"${got[10]}\""
i=11
drivers=()
while [[ "${got[$i]}" == "; AudioDriver = "* ]]; do drivers+=("${got[$i]#; AudioDriver = }"); i=$((i + 1)); done
[ ${#drivers[@]} -ge 1 ] || fail "no driver comment lines"
printf '%s\n' "${drivers[@]}" | grep -qxF -- "$driver" || fail "the chosen driver \"$driver\" is not listed"
tail_lines=$(printf '%s\n' "${got[@]:$i}")
expected_tail=$(printf '%s\n' "" "[Controls]" "Key=0,87" "Key=3,65" "Key=5,68" "Key=8,83" "Key=10,69" "Key=11,81" \
    "Key=12,160" "Key=13,32")
[ "$tail_lines" == "$expected_tail" ] || { diff <(echo "$expected_tail") <(echo "$tail_lines") >&2; fail "Setup.ini tail"; }
press Tab
quit_from_title
e2e_cleanup
trap - EXIT

# ---- 2. A Setup.ini that asks for full screen, 1024 x 768, slow-system mode, two bindings and
# OpenAL, started with no OpenAL backend to open (so OpenAL is not listed at this start).
e2e_setup "$1" 1024x768x24
printf '%s\r\n' "[Graphics]" "Fullscreen = True" "Width=1024" "Height=768" "ESS=1" "" "[Audio]" \
    "AudioDriver = OpenAL" "" "[Controls]" "Key=10,70" "Key=13,13" >"$WORK/Files/Setup.ini"
ALSOFT_DRIVERS=no-such-backend game_start
wait_window
wait_log "Finished Loading"
log=$(log_text)
expect_line() { grep -qxF -- "$1" <<<"$log" || fail "Debug.txt lacks \"$1\""; }
expect_match() { grep -qx -- "$1" <<<"$log" || fail "Debug.txt lacks a line like \"$1\""; }
for line in "	Reading Setup File" "	AudioDriver \"OpenAL\" is not available here: the default is chosen" \
    "	Setting to Fullscreen" "	Assuming Emergency Slow System values." \
    "	Requested Resolution : 1024x768" "Applying Graphical Settings" "	Using OpenGL Driver" \
    "Loading : Common Objects" "	Default Fonts" "	Default Icons" "	Logos" "	BadgeGet" \
    "Switching to Game Folder" "Loading Sound effects" "	SFX(2)" "	SFX(98)" "Sounds loaded" \
    "Starting Engine Test" "Aiming for 30,4" "Test Complete" "Engine Test Results" \
    "	Maximum Sprites Allowed for 30 Frames Per Second" \
    "Settings Overwritten, Set to Default Lower Limits at 30fps." "Finished Loading"; do
    expect_line "$line"
done
expect_match "	Resolution : 1024x768,\(32\|24\|16\)"
expect_match "	Main sprites : [0-9]*"
expect_match "	Glowy Sprites : 0"
expect_match "	Particles : [0-9]*"
# Log order: reader, display, assets, self-test.
order=$(grep -nxF -e "	Reading Setup File" -e "Applying Graphical Settings" -e "Loading : Common Objects" \
    -e "Starting Engine Test" -e "Finished Loading" <<<"$log" | cut -d: -f1 | tr '\n' ' ')
sorted=$(tr ' ' '\n' <<<"$order" | grep . | sort -n | tr '\n' ' ')
[ "$order" == "$sorted" ] || fail "log sections out of order: $order"
grep -F "Main sprites" <<<"$log" | head -1 >"$ARTIFACTS/${TEST_NAME}-budgets.txt"

wait_title fullscreen-title
not_flat "$SHOT"
press Tab
# The file is replaced whole by a rename, so once one line of this write shows, all of them are there.
wait_file_line "$WORK/Files/Setup.ini" "Key=10,70"
ini=$(tr -d '\r' <"$WORK/Files/Setup.ini")
for line in "Fullscreen = True" "Width=1024" "Height=768" \
    "ESS=1 ; This is a slow system, and things must run a wee bit slower for it.  Awww.." "AudioDriver = OpenAL" \
    "Key=10,70" "Key=13,13"; do
    grep -qxF -- "$line" <<<"$ini" || fail "rewritten Setup.ini lacks \"$line\""
done
press Tab
quit_from_title
echo "PASS"
