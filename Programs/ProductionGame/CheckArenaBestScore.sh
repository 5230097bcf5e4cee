#!/bin/sh
# CheckArenaBestScore.sh SAVED EVENTS GIVEUP DEATH PROGRAM [ARGS...]: the endless arena's best score in
# the main save of Slot1 (SAVED/SaveGames/Slot1.sav). The give-up script GIVEUP from a fresh saved
# folder stores its score once; the death script DEATH (which scores less) run after it on that
# folder leaves the slot file byte for byte as it was and shows the stored best in its result; and
# from a fresh folder, the give-up script run after the death script stores its higher score again.
# Each run writes its event log to EVENTS/<name>.jsonl; PROGRAM runs with ARGS and -Saved=SAVED.
Saved=$1
Events=$2
GiveUp=$3
Death=$4
shift 4
Slot=$Saved/SaveGames/Slot1.sav
Run() {
    Name=$1
    Script=$2
    shift 2
    rm -f "$Events/$Name.jsonl"
    if ! "$@" "-Saved=$Saved" "-Input=$Script" "-EventLog=$Events/$Name.jsonl" </dev/null >/dev/null 2>&1; then
        printf 'the run %s failed\n' "$Name"
        exit 1
    fi
}
# The values of one field of the named event type in a log, one a line.
Values() {
    grep "\"event\":\"$2\"" "$Events/$1.jsonl" | sed -n "s/.*\"$3\":\\([0-9]*\\).*/\\1/p"
}
Fail() {
    printf '%s\n' "$1"
    exit 1
}
rm -rf "$Saved"
Run BestGiveUp "$GiveUp" "$@"
Saves=$(Values BestGiveUp ArenaBestScoreSaved best)
[ "$(printf '%s\n' "$Saves" | grep -c .)" -eq 1 ] || Fail "the give-up run stored its best score $(printf '%s' "$Saves" | grep -c .) times, not once"
Best=$Saves
[ -f "$Slot" ] || Fail "the give-up run left no slot file $Slot"
cp "$Slot" "$Saved.Slot1.before"
Run BestDeathAfter "$Death" "$@"
[ -z "$(Values BestDeathAfter ArenaBestScoreSaved best)" ] || Fail "the death run after the give-up run stored a best score"
cmp "$Saved.Slot1.before" "$Slot" || Fail "the death run changed the slot file"
Shown=$(Values BestDeathAfter ArenaResult best)
[ "$Shown" = "$Best" ] || Fail "the death run's result shows best $Shown, not the stored $Best"
rm -rf "$Saved" "$Saved.Slot1.before"
Run BestDeathFirst "$Death" "$@"
Lower=$(Values BestDeathFirst ArenaBestScoreSaved best)
[ -n "$Lower" ] || Fail "the death run from a fresh folder stored no best score"
[ "$Lower" -lt "$Best" ] || Fail "the death run scores $Lower, not less than the give-up run's $Best"
Run BestGiveUpAfter "$GiveUp" "$@"
Again=$(Values BestGiveUpAfter ArenaBestScoreSaved best)
[ "$Again" = "$Best" ] || Fail "the give-up run after the death run stored '$Again', not its $Best"
