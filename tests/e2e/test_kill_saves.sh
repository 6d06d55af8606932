#!/usr/bin/env bash
# SIGKILL at random moments while the game keeps saving Setup.ini (every Tab writes it): after each
# kill the file is whole — the one written before or the one being written — and the next start
# reads it.
. "$(dirname "$0")/lib.sh"
e2e_setup "$1"
KILLS=${KILLS:-8}
RANDOM=${KILL_SEED:-$RANDOM}

# A reference file written in full by the game itself.
game_start
wait_window 30
wait_log "Finished Loading" 60
press Tab Tab
for _ in $(seq 50); do [ -f "$WORK/Files/Setup.ini" ] && break; sleep 0.1; done
[ -f "$WORK/Files/Setup.ini" ] || fail "Tab wrote no Setup.ini"
kill -9 "$GAME_PID"; wait "$GAME_PID" 2>/dev/null; GAME_PID=""
reference=$(grep -av '^ESS=' "$WORK/Files/Setup.ini")  # the self-test may add slow-system mode

for i in $(seq "$KILLS"); do
    game_start
    wait_window 30
    wait_log "Finished Loading" 60
    # Tab as fast as a player can, and the kill somewhere inside that burst.
    ( for _ in $(seq 40); do xdotool key Tab; sleep 0.0$((RANDOM % 4 + 1)); done ) &
    burst=$!
    sleep "0.$((RANDOM % 9 + 1))"
    kill -9 "$GAME_PID"; wait "$GAME_PID" 2>/dev/null; GAME_PID=""
    kill "$burst" 2>/dev/null; wait "$burst" 2>/dev/null
    [ "$(grep -av '^ESS=' "$WORK/Files/Setup.ini")" == "$reference" ] ||
        { cp "$WORK/Files/Setup.ini" "$ARTIFACTS/$TEST_NAME-broken-Setup.ini"; fail "Setup.ini not whole after kill $i"; }
done

# The last file still starts the game with its settings.
game_start
wait_window 30
wait_log "	Setup Loaded" 60
wait_log "Finished Loading" 60
close_window
sleep 0.5
press Return
wait_exit 20
[ "$GAME_RC" -eq 0 ] || fail "exit status $GAME_RC after the kills"
echo "PASS ($KILLS kills)"
