#!/usr/bin/env bash
# A data folder the game cannot write in: it still starts, and says once on standard error that the
# log, the settings and the scores cannot be written there.
. "$(dirname "$0")/lib.sh"
e2e_setup "$1"
chmod 755 "$WORK"
chmod -R a-w "$WORK/Files"
restore() { chmod -R u+w "$WORK/Files" 2>/dev/null; e2e_cleanup; }
trap restore EXIT
# Root writes anywhere: run the game as nobody, who cannot.
RUN_AS=()
if [ "$(id -u)" -eq 0 ]; then
    command -v setpriv >/dev/null || { echo "SKIP: no setpriv to drop root"; exit 0; }
    RUN_AS=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    touch "$WORK/game.out"; chmod 666 "$WORK/game.out"
fi
(cd "$WORK" && exec "${RUN_AS[@]}" ./drubble >"$WORK/game.out" 2>&1) &
GAME_PID=$!
wait_window
# No log to wait on here: the title screen, come to rest, says that the start-up is over.
wait_title
[ -f "$WORK/Files/Debug.txt" ] && fail "Debug.txt was written in a read-only folder"
n=$(grep -c "cannot write in .*Files.*: the log (Debug.txt), the settings (Setup.ini) and the scores cannot be saved there" "$WORK/game.out")
[ "$n" -eq 1 ] || fail "the warning was given $n times: $(cat "$WORK/game.out")"
not_flat "$SHOT"
title=$SHOT
press Escape
wait_capture_differs thanks "$title"
wait_capture_settles thanks
press Return
wait_exit
n=$(grep -c "cannot write in" "$WORK/game.out")
[ "$n" -eq 1 ] || fail "the warning was given $n times by the end"
echo "PASS"
