#!/bin/sh
# CheckRoguelikeRun.sh MODE SAVED EVENTS PROGRAM SCRIPT: checks of a roguelike run played
# by an input script, each from the saved folder SAVED made afresh, event logs in the folder EVENTS.
#   seeds: the script as written (its seed) and with "Roguelike.Start TestRun 8" instead; both must
#          exit with 0 and place their chunks (the log's ChunkPlaced lines) in different sequences.
#   best:  the script, then the script again on the same saved folder with Slot1 loaded instead of
#          made anew, then a new host that loads Slot1 and prints the run's status: the first victory
#          is a personal best and keeps its time, the second, of the same time, is none and keeps the
#          same best time, which the new host reads from Slot1.
Mode=$1
Saved=$2
Events=$3
Program=$4
Script=$5
shift 5
[ $# -eq 0 ] || { printf "unexpected arguments: %s\n" "$*"; exit 1; }
fail() {
    printf '%s\n' "$1"
    exit 1
}
run() { # run LOG SCRIPT: one host run with the saved folder as it is
    "$Program" -Saved="$Saved" -Input="$2" -EventLog="$1" </dev/null >"$1.out" 2>&1 ||
        fail "the run with $2 failed: $(tail -5 "$1.out")"
}
ended() { # the run-end line of a log
    grep '"event":"RoguelikeRunEnded"' "$1" | head -1
}
field() { # field NAME LINE: a number or bool field of a log line
    printf '%s\n' "$2" | sed -n "s/.*\"$1\":\([^,}]*\).*/\1/p"
}
case "$Mode" in
seeds)
    Seed8="$Events/RoguelikeSeed8.txt"
    sed 's/Roguelike.Start TestRun 7/Roguelike.Start TestRun 8/' "$Script" >"$Seed8"
    grep -q 'Roguelike.Start TestRun 8' "$Seed8" || fail "the script starts no TestRun with seed 7"
    rm -rf "$Saved"
    run "$Events/RoguelikeSeed7.jsonl" "$Script"
    rm -rf "$Saved"
    run "$Events/RoguelikeSeed8.jsonl" "$Seed8"
    Chunks7=$(grep -o '"event":"ChunkPlaced".*' "$Events/RoguelikeSeed7.jsonl")
    Chunks8=$(grep -o '"event":"ChunkPlaced".*' "$Events/RoguelikeSeed8.jsonl")
    [ -n "$Chunks7" ] || fail "seed 7 placed no chunk"
    [ -n "$Chunks8" ] || fail "seed 8 placed no chunk"
    [ "$Chunks7" != "$Chunks8" ] || fail "seeds 7 and 8 placed the same chunks: $Chunks7"
    ;;
best)
    rm -rf "$Saved"
    Again="$Events/RoguelikeBestAgain.txt"
    sed 's/cmd:NewSaveSlot Slot1 Hub 0/cmd:LoadSaveSlot Slot1/' "$Script" >"$Again"
    grep -q 'cmd:LoadSaveSlot Slot1' "$Again" || fail "the script makes no new save in Slot1"
    run "$Events/RoguelikeBest1.jsonl" "$Script"
    run "$Events/RoguelikeBest2.jsonl" "$Again"
    First=$(ended "$Events/RoguelikeBest1.jsonl")
    Second=$(ended "$Events/RoguelikeBest2.jsonl")
    [ "$(field victory "$First")" = true ] || fail "the first run was no victory: $First"
    [ "$(field personalBest "$First")" = true ] || fail "the first victory was no personal best: $First"
    Time=$(field runTime "$First")
    [ "$(field bestTime "$First")" = "$Time" ] || fail "the first victory did not keep its time: $First"
    [ "$(field runTime "$Second")" = "$Time" ] || fail "the second run took another time: $Second"
    [ "$(field personalBest "$Second")" = false ] || fail "an equal time became a personal best: $Second"
    [ "$(field bestTime "$Second")" = "$Time" ] || fail "the equal time changed the best time: $Second"
    Status=$("$Program" -Saved="$Saved" "-ExecCmds=LoadSaveSlot Slot1;Roguelike.Status;quit" </dev/null 2>&1) ||
        fail "the host reading Slot1 failed"
    printf '%s\n' "$Status" | grep -q "Best times: TestRun $Time" ||
        fail "Slot1 holds no best time $Time for TestRun: $(printf '%s\n' "$Status" | grep -A3 'Roguelike.Status')"
    ;;
*)
    fail "unknown mode $Mode"
    ;;
esac
