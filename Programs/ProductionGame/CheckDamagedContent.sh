#!/bin/sh
# CheckDamagedContent.sh SOURCE PROJECT FILE LINES PROGRAM [ARGS...]: copies the project's Config/
# and Content/ from SOURCE into PROJECT, cuts Content/FILE after its first LINES lines (as a killed
# write or a bad edit leaves it) and runs the program on that project with no input, printing what
# it prints and exiting with its exit code.
Source=$1
Project=$2
File=$3
Lines=$4
shift 4
rm -rf "$Project"
mkdir -p "$Project" && cp -R "$Source/Config" "$Source/Content" "$Project/" || exit 1
head -n "$Lines" "$Source/Content/$File" >"$Project/Content/$File" || exit 1
"$@" "-Project=$Project" </dev/null 2>&1
