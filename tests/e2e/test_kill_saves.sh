#!/usr/bin/env bash
# SIGKILL at random moments while the game saves: Setup.ini (every Tab writes it) and nuscores.dat
# (written when a run's record is added and at exit). After each kill each file is whole — the one
# written before or the one being written — and the next start reads it.
. "$(dirname "$0")/lib.sh"
e2e_setup "$1"
KILLS=${KILLS:-6}
# Every moment of a kill comes from this seed: KILL_SEED=<seed> replays the same moments.
SEED=${KILL_SEED:-$RANDOM}
RANDOM=$SEED
echo "kill test: seed $SEED (KILL_SEED=$SEED replays it)"
fail_seeded() { fail "$* (seed $SEED)"; }

# A reference file written in full by the game itself.
game_start
wait_window 30
wait_log "Finished Loading" 60
press Tab Tab
wait_file "$WORK/Files/Setup.ini"
kill -9 "$GAME_PID"; wait "$GAME_PID" 2>/dev/null; GAME_PID=""
reference=$(grep -av '^ESS=' "$WORK/Files/Setup.ini")  # the self-test may add slow-system mode

for i in $(seq "$KILLS"); do
    game_start
    wait_window 30
    wait_log "Finished Loading" 60
    # Tab as fast as a player can, and the kill somewhere inside that burst.
    # The gaps are drawn here: a subshell reseeds RANDOM, which the seed could not replay.
    gaps=()
    for _ in $(seq 40); do gaps+=("0.0$((RANDOM % 4 + 1))"); done
    ( for gap in "${gaps[@]}"; do xdotool key Tab; sleep "$gap"; done ) &
    burst=$!
    sleep "0.$((RANDOM % 9 + 1))"
    kill -9 "$GAME_PID"; wait "$GAME_PID" 2>/dev/null; GAME_PID=""
    kill "$burst" 2>/dev/null; wait "$burst" 2>/dev/null
    [ "$(grep -av '^ESS=' "$WORK/Files/Setup.ini")" == "$reference" ] ||
        { cp "$WORK/Files/Setup.ini" "$ARTIFACTS/$TEST_NAME-broken-Setup.ini"; fail_seeded "Setup.ini not whole after kill $i"; }
done

# ---- nuscores.dat: kills right after the name is confirmed (the run's record is saved) and during
# the exit (saved again). Every run is named "Player", so every record line has one length.
scores=$(ls -d "$WORK"/Files/[0-9][0-9][0-9] | head -1)/nuscores.dat
RECORD_DIGITS=$((2 * (6 + 96 + 12)))  # "0|Player|0|<stamp>|0|0|0|1", the token and thirty bests
records() { if [ -f "$scores" ]; then tr -d '\r' <"$scores" | tail -n +2 | awk 'NF { n++ } END { print n + 0 }'; else echo 0; fi; }
whole_score_file() {  # previous record count: the file holds it or one more, every line whole
    local before=$1 n
    [ -f "$scores" ] || { [ "$before" -eq 0 ] && return 0; fail_seeded "nuscores.dat is gone"; }
    [ "$(tr -d '\r' <"$scores" | head -1 | awk '{ print length($0) }')" -eq 26 ] || fail_seeded "account line broken"
    tr -d '\r' <"$scores" | tail -n +2 | awk -v n=$RECORD_DIGITS 'length($0) != n { exit 1 }' ||
        { cp "$scores" "$ARTIFACTS/$TEST_NAME-broken-nuscores.dat"; fail_seeded "a record line is cut"; }
    n=$(records)
    [ "$n" -eq "$before" ] || [ "$n" -eq $((before + 1)) ] || fail_seeded "$before records became $n"
}
SCORE_KILLS=${SCORE_KILLS:-4}
for i in $(seq "$SCORE_KILLS"); do
    before=$(records)
    rm -f "$WORK/Files/Previous_Dungeon.png"
    start_to_title
    if [ $((i % 2)) -eq 1 ]; then
        play_and_quit_run
        xdotool key Return
    else
        press Escape
        sleep 0.5
        xdotool key Return
    fi
    sleep "0.$((RANDOM % 5))$((RANDOM % 10))"
    kill -9 "$GAME_PID" 2>/dev/null; wait "$GAME_PID" 2>/dev/null; GAME_PID=""
    whole_score_file "$before"
done

# ---- the files the kills left still start the game: one more run, a normal exit, and the score
# file holds every record it had plus the new one.
before=$(records)
rm -f "$WORK/Files/Previous_Dungeon.png" "$WORK/Files/Debug.txt"
start_to_title
log_text | grep -qxF "	Setup Loaded" || fail "Setup.ini was not read after the kills"
play_and_quit_run
press Return
wait_title
quit_from_title
[ "$(records)" -eq $((before + 1)) ] || fail_seeded "the score file lost records: $before before, $(records) after"
echo "PASS ($KILLS + $SCORE_KILLS kills, seed $SEED)"
