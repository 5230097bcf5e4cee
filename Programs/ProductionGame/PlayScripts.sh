#!/bin/sh
# PlayScripts.sh SCRIPT... -- PROGRAM [ARGS...]: runs PROGRAM ARGS -Input=SCRIPT once for each
# script, in order, with no input (the runs share what ARGS give them, a saved folder say), and
# passes when every run exits with 0. An -EventLog=LOG among ARGS gets the event logs of all the
# runs, one after the other, so that CheckEventLog.sh and CompareReplays.sh take the runs as one.
Scripts=
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
    Scripts="$Scripts $1"
    shift
done
if [ $# -lt 2 ] || [ -z "$Scripts" ]; then
    printf 'usage: PlayScripts.sh SCRIPT... -- PROGRAM [ARGS...]\n'
    exit 2
fi
shift
Log=
for Arg in "$@"; do
    case $Arg in
    -EventLog=?*) Log=${Arg#-EventLog=} ;;
    esac
done
Run=0
for Script in $Scripts; do
    Run=$((Run + 1))
    Program=$1
    shift
    # The arguments again, this run's event log in place of the shared one.
    for Arg in "$@"; do
        shift
        case $Arg in
        -EventLog=?*) set -- "$@" "-EventLog=$Log.run$Run" ;;
        *) set -- "$@" "$Arg" ;;
        esac
    done
    "$Program" "$@" "-Input=$Script" </dev/null || { printf 'the run of %s failed\n' "$Script"; exit 1; }
    set -- "$Program" "$@"
done
if [ -n "$Log" ]; then
    : >"$Log"
    Part=1
    while [ "$Part" -le "$Run" ]; do
        cat "$Log.run$Part" >>"$Log" && rm -f "$Log.run$Part"
        Part=$((Part + 1))
    done
fi
