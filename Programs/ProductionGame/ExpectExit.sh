#!/bin/sh
# ExpectExit.sh [--once ONCE] CODE PATTERN PROGRAM [ARGS...]: runs the program with no input and
# passes when it exits with CODE and its output (both streams) matches the extended regular
# expression PATTERN; with --once, exactly one line of the output must also match ONCE.
Once=
if [ "$1" = "--once" ]; then
    Once=$2
    shift 2
fi
Expected=$1
Pattern=$2
shift 2
Output=$("$@" </dev/null 2>&1)
Code=$?
if [ "$Code" -ne "$Expected" ]; then
    printf 'exit code %s, expected %s\n%s\n' "$Code" "$Expected" "$Output"
    exit 1
fi
if ! printf '%s\n' "$Output" | grep -Eq -- "$Pattern"; then
    printf 'the output does not match /%s/\n%s\n' "$Pattern" "$Output"
    exit 1
fi
if [ -n "$Once" ]; then
    Count=$(printf '%s\n' "$Output" | grep -Ec -- "$Once")
    if [ "$Count" -ne 1 ]; then
        printf '%s lines match /%s/, expected 1\n%s\n' "$Count" "$Once" "$Output"
        exit 1
    fi
fi
