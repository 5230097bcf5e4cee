#!/bin/sh
# CheckCheatAnswers.sh HOST SAVED_DIR: every cheat of the game mode answers.
#
# Reads the cheats and their arguments from "help" on the test map, then runs each cheat once with
# arguments of its types and once with arguments that do not fit, one console line per frame
# (a "Wait 1" step between them, log lines stamped with their frame), and checks that each line
# got exactly one answer line: a line naming the command ("Name: ...", "[Name] ...",
# "Usage: Name ..."), or else one on-screen message. The log commands (Log...) may write several.
Host=$1
Saved=$2
Work=$(mktemp -d)
trap 'rm -rf "$Work"' EXIT

"$Host" "-Saved=$Saved" "-ExecCmds=Travel /Game/Maps/TestLevel;Wait map;help;quit" </dev/null >"$Work/help.txt" 2>&1
sed -n '/Cheats of the game mode/,$p' "$Work/help.txt" | grep -E '^ +[A-Za-z]+' | sed 's/^ *//' >"$Work/usages.txt"
Count=$(wc -l <"$Work/usages.txt")
if [ "$Count" -lt 50 ]; then
    printf 'help listed %s cheats, expected the game mode'"'"'s (about 80)\n' "$Count"
    cat "$Work/help.txt"
    exit 1
fi

# A value of each argument type, and the first argument made unreadable.
sample() {
    case "$1" in
    bool) printf 'true' ;;
    int32 | int64 | uint8 | int8 | int16 | uint16 | uint32 | uint64) printf '1' ;;
    float | double) printf '1.5' ;;
    FName) printf 'SaveSlot1' ;;
    FString) printf '0.9.0' ;;
    FVector) printf '(X=0,Y=0,Z=200)' ;;
    FGameplayTag) printf 'Developer.Attack.Cmd' ;;
    EKnockbackLevel | EAttackType) printf 'Normal' ;;
    ESimpleDirection) printf 'Forward' ;;
    ECodexState) printf 'Traced' ;;
    *) printf 'x' ;;
    esac
}
: >"$Work/lines.txt"
while read -r Name Args; do
    Good=$Name
    Bad="$Name extra"
    First=1
    for Arg in $Args; do
        Type=$(printf '%s' "$Arg" | sed 's/^<[^:]*:\(.*\)>$/\1/')
        Good="$Good $(sample "$Type")"
        if [ $First -eq 1 ]; then
            case "$Type" in
            bool | int* | uint* | float | double) Bad="$Name notanumber" ;;
            *) Bad=$Name ;;
            esac
            First=0
        fi
    done
    printf '%s\t%s\n%s\t%s\n' "$Name" "$Good" "$Name" "$Bad" >>"$Work/lines.txt"
done <"$Work/usages.txt"

Cmds="Travel /Game/Maps/TestLevel;Wait map"
while IFS='	' read -r Name Line; do
    Cmds="$Cmds;Wait 1;$Line"
done <"$Work/lines.txt"
"$Host" "-Saved=$Saved" -LogFrames "-ExecCmds=$Cmds;Wait 1;quit" </dev/null >"$Work/run.txt" 2>&1

# The frame of each line: the frame in which the log says the line's command ran is found by the
# order of the "Wait: done" lines (each cheat runs right after one).
grep 'Wait: done' "$Work/run.txt" | sed 's/.*\[f\([0-9]*\)\].*/\1/' | tail -n +2 >"$Work/frames.txt"
Failed=0
Index=0
while IFS='	' read -r Name Line; do
    Index=$((Index + 1))
    Frame=$(sed -n "${Index}p" "$Work/frames.txt")
    if [ -z "$Frame" ]; then
        printf 'no frame ran "%s"\n' "$Line"
        Failed=1
        break
    fi
    grep -F "[f$Frame] " "$Work/run.txt" >"$Work/frame.txt"
    Named=$(grep -v 'On screen (' "$Work/frame.txt" |
        grep -cE "(^|[] :])$Name(:| needs | takes )|\[$Name\]|Usage: $Name( |$)")
    Screen=$(grep -c 'On screen (' "$Work/frame.txt")
    Answers=$Named
    if [ "$Named" -eq 0 ]; then
        Answers=$Screen
    fi
    case "$Name" in
    Log*) [ "$Answers" -ge 1 ] && continue ;;
    *) [ "$Answers" -eq 1 ] && continue ;;
    esac
    printf '"%s" got %s answer lines (frame %s):\n' "$Line" "$Answers" "$Frame"
    cat "$Work/frame.txt"
    Failed=1
done <"$Work/lines.txt"
if [ $Failed -ne 0 ]; then
    exit 1
fi
printf 'every cheat answered: %s lines\n' "$(wc -l <"$Work/lines.txt")"
