#!/bin/sh
# CheckEventLog.sh EXPECTED LOG PROGRAM [ARGS...]: runs the program with no input (it must exit with
# 0), then passes when every line of EXPECTED (an extended regular expression; '#' lines and blank
# lines skipped) matches a line of the event log LOG, each one after the line the previous matched.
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
awk -v Expected="$Expected" '
    BEGIN {
        Next = 0
        Count = 0
        while ((getline Line < Expected) > 0) {
            if (Line ~ /^#/ || Line ~ /^[ \t]*$/) continue
            Patterns[Count++] = Line
        }
    }
    Next < Count && $0 ~ Patterns[Next] { Next++ }
    END {
        if (Next < Count) {
            Previous = Next > 0 ? Patterns[Next - 1] : "(its start)"
            printf "the event log has no line matching /%s/ after the match of /%s/\n", Patterns[Next], Previous
            exit 1
        }
    }' "$Log" || { cat "$Log"; exit 1; }
