#!/bin/sh
# CheckBrokenContent.sh SOURCE PROJECT FILE[:LINES] PROGRAM [ARGS...]: copies the project's Config/
# and Content/ from SOURCE into PROJECT, removes Content/FILE (with :LINES, cuts it after its first
# LINES lines instead, as a killed write or a bad edit leaves it) and runs the program on that
# project with no input, printing what it prints and exiting with its exit code (the test's regular
# expression then checks that what is broken was logged by name and what the game did).
Source=$1
Project=$2
File=${3%%:*}
Lines=${3#"$File"}
Lines=${Lines#:}
shift 3
rm -rf "$Project"
mkdir -p "$Project" && cp -R "$Source/Config" "$Source/Content" "$Project/" || exit 1
if [ -n "$Lines" ]; then
    head -n "$Lines" "$Source/Content/$File" >"$Project/Content/$File" || exit 1
else
    rm -f "$Project/Content/$File"
fi
"$@" "-Project=$Project" </dev/null 2>&1
