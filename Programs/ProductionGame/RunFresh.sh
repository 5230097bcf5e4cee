#!/bin/sh
# RunFresh.sh DIR PROGRAM [ARGS...]: removes the folder DIR (a run's saved folder), then runs the
# program with its arguments in its place, so the run starts from nothing saved.
Saved=$1
shift
rm -rf "$Saved" && exec "$@"
