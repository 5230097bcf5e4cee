#!/bin/sh
# ExpectReportedOnce.sh CODE PATTERN END PROGRAM [ARGS...]: runs the program with no input and passes
# when it exits with CODE, exactly one line of its output (both streams) matches the extended
# regular expression PATTERN, and a line matches END (the run went on to its end).
Expected=$1
Pattern=$2
End=$3
shift 3
Output=$("$@" </dev/null 2>&1)
Code=$?
if [ "$Code" -ne "$Expected" ]; then
    printf 'exit code %s, expected %s\n%s\n' "$Code" "$Expected" "$Output"
    exit 1
fi
Count=$(printf '%s\n' "$Output" | grep -Ec -- "$Pattern")
if [ "$Count" -ne 1 ]; then
    printf '%s lines match /%s/, expected 1\n%s\n' "$Count" "$Pattern" "$Output"
    exit 1
fi
if ! printf '%s\n' "$Output" | grep -Eq -- "$End"; then
    printf 'the output does not match /%s/\n%s\n' "$End" "$Output"
    exit 1
fi
