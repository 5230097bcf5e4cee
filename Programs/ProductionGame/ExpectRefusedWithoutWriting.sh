#!/bin/sh
# ExpectRefusedWithoutWriting.sh FILE PATTERN PROGRAM [ARGS...]: passes when the program exits with
# 2, its output matches PATTERN (an extended regular expression) and FILE was not written.
File=$1
Pattern=$2
shift 2
rm -f "$File"
"$(dirname "$0")/ExpectExit.sh" 2 "$Pattern" "$@" || exit 1
if [ -e "$File" ]; then
    printf '%s was written\n' "$File"
    exit 1
fi
