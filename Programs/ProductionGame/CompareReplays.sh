#!/bin/sh
# CompareReplays.sh [--fresh DIR] LOG PROGRAM [ARGS...]: runs the program twice with -EventLog=LOG.1
# and LOG.2 and no input; passes when both runs exit with 0 and their event logs are byte for byte
# the same. With --fresh, the folder DIR (the runs' saved folder) is removed before each run, so
# that both start from nothing saved.
Fresh=
if [ "$1" = "--fresh" ]; then
    Fresh=$2
    shift 2
fi
Log=$1
shift
rm -f "$Log.1" "$Log.2"
for Run in 1 2; do
    if [ -n "$Fresh" ]; then
        rm -rf "$Fresh"
    fi
    if ! "$@" "-EventLog=$Log.$Run" </dev/null >/dev/null 2>&1; then
        printf 'run %s failed\n' "$Run"
        exit 1
    fi
done
if [ ! -s "$Log.1" ]; then
    printf 'the event log %s is empty\n' "$Log.1"
    exit 1
fi
cmp "$Log.1" "$Log.2" || { diff "$Log.1" "$Log.2" | head -20; exit 1; }
