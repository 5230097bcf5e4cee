#!/bin/sh
# CheckTutorialSave.sh SAVED EVENTS PROGRAM SCRIPT: plays the tutorial walkthrough SCRIPT on the
# tutorial map from the saved folder SAVED made afresh (its event log in the folder EVENTS), then
# checks what it left behind: the analytics store (SAVED/Analytics/Events.jsonl) holds each topic's
# start and completion, in the order played, each completion with the seconds the event log's
# TutorialRun line gave it, then the level's completion with their sum; and a new host that loads
# Slot1 finds the codex entry of the chest Unveiled, its notify cleared by the codex menu.
Saved=$1
Events=$2
Program=$3
Script=$4
shift 4
[ $# -eq 0 ] || { printf "unexpected arguments: %s\n" "$*"; exit 1; }
fail() {
    printf '%s\n' "$1"
    exit 1
}
Log="$Events/TutorialSave.jsonl"
rm -rf "$Saved"
"$Program" -Map=/Game/Maps/Tutorial -Saved="$Saved" -Input="$Script" -EventLog="$Log" </dev/null >"$Log.out" 2>&1 ||
    fail "the walkthrough failed: $(tail -5 "$Log.out")"
Store="$Saved/Analytics/Events.jsonl"
[ -f "$Store" ] || fail "no analytics store at $Store"
# "topic seconds" of each completed run, from the event log.
Runs=$(sed -n 's/.*"event":"TutorialRun".*"topic":"\([^"]*\)","step":"Completed","seconds":\([0-9]*\).*/\1 \2/p' "$Log")
[ "$(printf '%s\n' "$Runs" | cut -d' ' -f1 | tr '\n' ' ')" = "tutorial_guard tutorial_strike tutorial_dodge " ] ||
    fail "the event log's completed runs are not Guard, Strike, Dodge: $Runs"
Expected=$(printf '%s\n' "$Runs" | while read -r Topic Seconds; do
    printf '%s start\n%s complete %s\n' "$Topic" "$Topic" "$Seconds"
done)
# "topic start" and "topic complete seconds" of the store's tutorial progression, in its order.
Stored=$(grep '"progression01":"Demo_Tutorial"' "$Store" | sed -n \
    -e 's/.*"progression02":"\([^"]*\)".*"status":1,.*/\1 start/p' \
    -e 's/.*"progression02":"\([^"]*\)".*"score":\([0-9]*\),.*"status":2,.*/\1 complete \2/p')
[ "$Stored" = "$Expected" ] || fail "the store's tutorial runs differ from the event log's:
$Stored
expected:
$Expected"
Total=$(printf '%s\n' "$Runs" | awk '{ Sum += $2 } END { print Sum }')
grep -q "\"eventId\":\"TotalPlayTime\".*\"value\":$Total\\.0" "$Store" ||
    fail "the store has no level completion of $Total seconds: $(grep TotalPlayTime "$Store")"
Codex=$("$Program" -Saved="$Saved" "-ExecCmds=LoadSaveSlot Slot1;Codex.Dump;quit" </dev/null 2>&1) ||
    fail "the host loading Slot1 failed"
printf '%s\n' "$Codex" | grep -q 'Codex.Dump: .*Codex.Narrative.Tutorial Unveiled (' ||
    fail "Slot1 holds no Unveiled tutorial entry without its notify: $(printf '%s\n' "$Codex" | grep 'Codex.Dump')"
