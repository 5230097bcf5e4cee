#!/bin/sh
# CheckEventLog.sh [-Fresh=DIR] EXPECTED LOG PROGRAM [ARGS...]: runs the program with no input (it must exit with
# 0), then passes when every line of EXPECTED (an extended regular expression; '#' lines and blank
# lines skipped) matches a line of the event log LOG, each one after the line the previous matched.
# A line of EXPECTED that starts with "console: " is matched the same way, in its own order, against
# the program's console output instead (the UI.Dump lines of a script, say). With -Fresh=DIR the folder
# DIR (the saved folder the arguments give the program) is removed first, so that the run starts
# from nothing saved.
case $1 in
-Fresh=?*)
    rm -rf "${1#-Fresh=}"
    shift
    ;;
esac
Expected=$1
Log=$2
shift 2
rm -f "$Log"
Output=$("$@" </dev/null 2>&1)
Code=$?
if [ "$Code" -ne 0 ]; then
    printf 'exit code %s\n%s\n' "$Code" "$Output"
    exit 1
fi
# Matches the lines of EXPECTED with (Console 1) or without (0) the prefix against the file given.
Match() {
    awk -v Expected="$Expected" -v Console="$1" -v Where="$3" '
        BEGIN {
            Next = 0
            Count = 0
            while ((getline Line < Expected) > 0) {
                if (Line ~ /^#/ || Line ~ /^[ \t]*$/) continue
                IsConsole = substr(Line, 1, 9) == "console: "
                if (IsConsole != Console) continue
                Patterns[Count++] = IsConsole ? substr(Line, 10) : Line
            }
        }
        Next < Count && $0 ~ Patterns[Next] { Next++ }
        END {
            if (Next < Count) {
                Previous = Next > 0 ? Patterns[Next - 1] : "(its start)"
                printf "the %s has no line matching /%s/ after the match of /%s/\n", Where, Patterns[Next], Previous
                exit 1
            }
        }' "$2"
}
Match 0 "$Log" "event log" || { cat "$Log"; exit 1; }
printf '%s\n' "$Output" | Match 1 - "console output" || { printf '%s\n' "$Output"; exit 1; }
