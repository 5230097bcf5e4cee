#!/bin/sh
# KillRunCheck.sh [options] PROGRAM [ARGS...]: kills the host in the middle of a run, again and
# again, and checks after each kill that the saves are whole and that the next start treats the
# run as it should. Each kill starts from a fresh saved folder (-Saved): PROGRAM ARGS (a map and an
# input script) is run with -KillAtFrame=N for each frame N of -Frames, and with -KillInSlotWrite=N
# for each N of -Writes (the first slot write from frame N on dies between its temporary file and
# its rename); it must die there (SIGKILL). A fresh host on the same folder then runs
# "LogSaveSlotVersion <main slot>", loads the main slot, runs the -Continue lines and quits. The
# check passes when no save was found damaged (no "holds no valid save" line, no *.damaged-* copy),
# the main slot loads whenever its file is there, the run slot (-Slot, "<main slot>_<kind>") is
# there only with its main slot, and the fresh host's output matches -Resumed when the run slot was
# on disk and -NotResumed when it was not.
#
# Options (each -Key=Value):
#   -Saved=DIR        the saved folder of every run (removed before each kill)
#   -Slot=NAME        the run's slot, e.g. Slot1_StageRun (the main slot is the part before "_")
#   -Frames="N ..."   frames to kill at
#   -Writes="N ..."   frames from which the next slot write is killed
#   -Continue="L;L"   console lines of the fresh host after loading the main slot
#   -Resumed=REGEX    what its output must show when the run slot was on disk
#   -NotResumed=REGEX what it must show when it was not
# Stage run defaults: -Continue="StageRun.QuitAndContinue;Wait 400;StageRun.Status",
# -Resumed="StageRun.Status: run active", -NotResumed="StageRun.Status: run none".
Saved=
Slot=
Frames=
Writes=
Continue="StageRun.QuitAndContinue;Wait 400;StageRun.Status"
Resumed="StageRun.Status: run active"
NotResumed="StageRun.Status: run none"
while :; do
    case $1 in
    -Saved=*) Saved=${1#-Saved=} ;;
    -Slot=*) Slot=${1#-Slot=} ;;
    -Frames=*) Frames=${1#-Frames=} ;;
    -Writes=*) Writes=${1#-Writes=} ;;
    -Continue=*) Continue=${1#-Continue=} ;;
    -Resumed=*) Resumed=${1#-Resumed=} ;;
    -NotResumed=*) NotResumed=${1#-NotResumed=} ;;
    *) break ;;
    esac
    shift
done
if [ -z "$Saved" ] || [ -z "$Slot" ] || [ $# -lt 1 ] || [ -z "$Frames$Writes" ]; then
    echo "usage: KillRunCheck.sh -Saved=DIR -Slot=NAME -Frames=\"N ...\" [-Writes=\"N ...\"] [-Continue=...] [-Resumed=...] [-NotResumed=...] PROGRAM [ARGS...]" >&2
    exit 2
fi
Program=$1
Main=${Slot%%_*}
Games=$Saved/SaveGames
Output=$(mktemp)
trap 'rm -f "$Output"' EXIT
Failed=0

fail() {
    printf '%s: %s\n' "$Where" "$1"
    Failed=1
}

# check_after_kill KILL PROGRAM [ARGS...]: one kill from a fresh saved folder and the checks after it.
check_after_kill() {
    Kill=$1
    rm -rf "$Saved"
    shift
    "$@" "-Saved=$Saved" "$Kill" </dev/null >"$Output" 2>&1
    Code=$?
    Killed=$(grep -o "ProductionGame: killed.* at frame [0-9]*" "$Output" | tail -n 1)
    if [ "$Code" -ne 137 ] || [ -z "$Killed" ]; then
        fail "the host was not killed (exit code $Code): $(tail -n 3 "$Output" | tr '\n' ' ')"
        return
    fi
    HasMain=0
    HasRun=0
    [ -e "$Games/$Main.sav" ] && HasMain=1
    [ -e "$Games/$Slot.sav" ] && HasRun=1
    if [ "$HasRun" -eq 1 ] && [ "$HasMain" -eq 0 ]; then
        fail "$Killed: the run slot $Slot is there without its main slot $Main"
    fi
    Lines="Wait 30;LogSaveSlotVersion $Main"
    if [ "$HasMain" -eq 1 ]; then
        Lines="$Lines;LoadSaveSlot $Main;$Continue"
    fi
    "$Program" "-Saved=$Saved" "-ExecCmds=$Lines;quit" </dev/null >"$Output" 2>&1
    Code=$?
    if [ "$Code" -ne 0 ]; then
        fail "$Killed: the next start failed (exit code $Code)"
    fi
    if grep -q "holds no valid save" "$Output" || ls "$Games" 2>/dev/null | grep -q '\.damaged-'; then
        fail "$Killed: a damaged save: $(grep "holds no valid save" "$Output" | head -n 2 | tr '\n' ' ')"
    fi
    if [ "$HasMain" -eq 1 ] && ! grep -q "\[LogSaveSlotVersion\] Slot: $Main, Version:" "$Output"; then
        fail "$Killed: the main slot $Main does not load"
    fi
    if [ "$HasMain" -eq 1 ] && [ "$HasRun" -eq 1 ] && ! grep -Eq "$Resumed" "$Output"; then
        fail "$Killed: the run slot was there, and the next start shows no /$Resumed/"
    fi
    if [ "$HasMain" -eq 1 ] && [ "$HasRun" -eq 0 ] && ! grep -Eq "$NotResumed" "$Output"; then
        fail "$Killed: no run slot, and the next start shows no /$NotResumed/"
    fi
    printf '%s: %s; main slot %s, run slot %s\n' "$Where" "${Killed#ProductionGame: }" "$HasMain" "$HasRun"
}

for Frame in $Frames; do
    Where="-KillAtFrame=$Frame"
    check_after_kill "-KillAtFrame=$Frame" "$@"
done
for Frame in $Writes; do
    Where="-KillInSlotWrite=$Frame"
    check_after_kill "-KillInSlotWrite=$Frame" "$@"
done
exit $Failed
