#!/bin/sh
# CheckCleanStart.sh MAPS SAVED PROGRAM [ARGS...]: starts the program on every map of the folder
# MAPS (its *.json files, not its sub-folders) from a fresh saved folder SAVED, for two seconds
# past the loading gate, and passes when no run printed a warning or an error: a clean start of
# the shipped content says nothing is wrong.
Maps=$1
Saved=$2
shift 2
Failed=0
for File in "$Maps"/*.json; do
    Map=/Game/Maps/$(basename "$File" .json)
    rm -rf "$Saved"
    Output=$("$@" "-Saved=$Saved" "-Map=$Map" "-ExecCmds=Wait map;Wait 2s;quit" </dev/null 2>&1)
    Code=$?
    Bad=$(printf '%s\n' "$Output" | grep -E '^[A-Za-z]+: (Warning|Error): ')
    if [ "$Code" -ne 0 ] || [ -n "$Bad" ]; then
        printf '%s (exit code %s):\n%s\n' "$Map" "$Code" "$Bad"
        Failed=1
    fi
done
exit $Failed
