#!/bin/sh
# CheckMissingContent.sh SOURCE PROJECT FILE PROGRAM [ARGS...]: copies the project's Config/ and
# Content/ from SOURCE into PROJECT, removes Content/FILE and runs the program on that project with
# no input, printing what it prints and exiting with its exit code (the test's regular expression
# then checks that what is missing was logged by name and that the game went on).
Source=$1
Project=$2
File=$3
shift 3
rm -rf "$Project"
mkdir -p "$Project" && cp -R "$Source/Config" "$Source/Content" "$Project/" || exit 1
rm -f "$Project/Content/$File"
"$@" "-Project=$Project" </dev/null 2>&1
