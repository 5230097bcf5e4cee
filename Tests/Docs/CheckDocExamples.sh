#!/usr/bin/env bash
# CheckDocExamples.sh HOST SOURCE_DIR CONSOLE_DOC DOC...: runs every host example of the documents
# and fails on the first sign that one no longer does what it shows.
#
# The examples are the `make run [SAVED=DIR] ARGS='...'` lines and the -ExecCmds spans of the
# documents (DocExamples.awk); one that stands in several places (a mode's command in the README's
# table and in Docs/Playing.md) runs once. Each runs in HOST from SOURCE_DIR, as `make run` does
# from the project root, with a saved folder of its own in a temporary folder, its -EventLog moved
# into that folder, and a frame limit (DOC_EXAMPLE_FRAMES, default 6000; the README's examples run
# with 8000, since the combat room's script plays some 6,650) unless it sets -Frames. An example
# fails when:
# - the host exits with a code other than 0 (an unknown -Map or -Input file among them);
# - a line of it is not a command ("Command not recognized", in -ExecCmds or in a script);
# - the host warns of an option it does not know;
# - a command answers with its usage (its arguments no longer fit);
# - Travel names no map, or Input.Play no script it can read;
# - a command answers "this command has no effect yet" while CONSOLE_DOC does not say so in its row;
# - it runs into the frame limit (a line after a Wait never ran, or no quit came);
# - it writes a save slot and its make run line names no saved folder of its own (SAVED=): it
#   would write over the slots of every other example that leaves SAVED at make's default.
# Examples run DOC_EXAMPLE_JOBS (default 4) at a time.
set -u
export LC_ALL=C
Host=$1
Source=$2
ConsoleDoc=$3
shift 3
Here=$(cd "$(dirname "$0")" && pwd)
Jobs=${DOC_EXAMPLE_JOBS:-4}
FrameLimit=${DOC_EXAMPLE_FRAMES:-6000}
Work=$(mktemp -d)
trap 'rm -rf "$Work"' EXIT

awk -f "$Here/DocExamples.awk" "$@" >"$Work/places.tsv"
: >"$Work/examples.tsv"
# One run for each example text (kind and text), named by the first place it stands; places-runs.tsv
# gets the number of its run as a last field.
awk -F'\t' -v OFS='\t' -v Runs="$Work/examples.tsv" '{
        key = $2 FS $4
        if (!(key in run)) {
            run[key] = ++count
            print $1, $2, $4 >Runs
        }
        print $0, run[key]
    }' "$Work/places.tsv" >"$Work/places-runs.tsv"
Count=$(wc -l <"$Work/examples.tsv")
if [ "$Count" -eq 0 ]; then
    printf 'no example found in %s\n' "$*"
    exit 1
fi
# The save files a plain start writes (the game's own settings): any other is a save slot.
mkdir -p "$Work/plain"
(cd "$Source" && "$Host" "-Saved=$Work/plain/Saved" -Frames=2) </dev/null >"$Work/plain/out.txt" 2>&1
find "$Work/plain/Saved" -name '*.sav' -printf '%f\n' 2>/dev/null | sort >"$Work/plain/saves.txt"
# The commands whose rows say they have no effect yet.
awk -f "$Here/DocTableNames.awk" "$ConsoleDoc" | grep -F 'no effect yet' | cut -f1 >"$Work/no-effect.txt"

# Runs example number $1 ("WHERE<TAB>KIND<TAB>TEXT") and writes its verdict to $Work/<n>/verdict,
# or $Work/<n>/passed, and $Work/<n>/wrote-slots when the run left a save slot in its saved folder.
run_one() {
    local Index=$1 Where Kind Text
    IFS=$'\t' read -r Where Kind Text < <(sed -n "${Index}p" "$Work/examples.tsv")
    local Dir="$Work/$Index"
    mkdir -p "$Dir/Saved"
    fail() {
        printf '%s: %s\n  example: %s\n' "$Where" "$1" "$Text" >"$Dir/verdict"
        if [ -f "$Dir/out.txt" ]; then
            tail -n 12 "$Dir/out.txt" | sed 's/^/  | /' >>"$Dir/verdict"
        fi
    }
    if [ "$Kind" = broken ]; then
        fail "the make run line's ARGS quote does not close on its line"
        return
    fi
    # The text is read as the shell reads ARGS; only quoting is let through, nothing that runs.
    local Unquoted
    Unquoted=$(printf '%s' "$Text" | sed 's/"[^"]*"//g')
    case "$Text" in *'$'* | *'`'* | *'\'*)
        fail "the example holds \$, \` or \\, which a document's example does not need"
        return ;;
    esac
    case "$Unquoted" in *[\;\|\&\<\>\(\)]* | *'"'*)
        fail "the example holds a shell operator or an unclosed quote outside its quotes"
        return ;;
    esac
    local -a Args=()
    eval "Args=($Text)"
    local -a Run=()
    local HasFrames=0 Arg
    for Arg in "${Args[@]}"; do
        case "$Arg" in
        -EventLog=* | -eventlog=*) Run+=("-EventLog=$Dir/$(basename "${Arg#*=}")") ;;
        -Saved=* | -saved=*) ;;
        -Frames=* | -frames=*) HasFrames=1; Run+=("$Arg") ;;
        *) Run+=("$Arg") ;;
        esac
    done
    if [ $HasFrames -eq 0 ]; then
        Run+=("-Frames=$FrameLimit")
    fi
    (cd "$Source" && "$Host" "-Saved=$Dir/Saved" "${Run[@]}") </dev/null >"$Dir/out.txt" 2>&1
    local Code=$?
    if [ $Code -ne 0 ]; then
        fail "the host exited with code $Code"
        return
    fi
    if grep -qi 'command not recognized' "$Dir/out.txt"; then
        fail "a line is not a command: $(grep -i -m1 'command not recognized' "$Dir/out.txt")"
        return
    fi
    local Line
    # (help's own lines are indented and hold usages: they are not answers)
    Line=$(grep -v '^ ' "$Dir/out.txt" |
        grep -E -m1 '(: |^)[A-Za-z][A-Za-z0-9_.]*: [Uu]sage|Usage: [A-Za-z]| takes (a|one) ')
    if [ -n "$Line" ]; then
        fail "a command's arguments do not fit: $Line"
        return
    fi
    Line=$(grep -m1 'is not an option' "$Dir/out.txt")
    if [ -n "$Line" ]; then
        fail "the host does not know an option of the example: $Line"
        return
    fi
    Line=$(grep -E -m1 'LogHostTravel: Warning|Input\.Play: |no input action named' "$Dir/out.txt")
    if [ -n "$Line" ]; then
        fail "a map or script the example names does not exist: $Line"
        return
    fi
    local Name
    for Name in $(sed -n 's/.* \([A-Za-z][A-Za-z0-9_.]*\): this command has no effect yet.*/\1/p' "$Dir/out.txt"); do
        if ! grep -qxF "$Name" "$Work/no-effect.txt"; then
            fail "$Name answers \"this command has no effect yet\", and its row in $(basename "$ConsoleDoc") does not say so"
            return
        fi
    done
    if [ $HasFrames -eq 0 ] && grep -q "Exiting after $FrameLimit frames" "$Dir/out.txt"; then
        fail "the example was still running after $FrameLimit frames (a Wait that never ends, or no quit)"
        return
    fi
    if find "$Dir/Saved" -name '*.sav' -printf '%f\n' | sort | comm -23 - "$Work/plain/saves.txt" | grep -q .; then
        : >"$Dir/wrote-slots"
    fi
    : >"$Dir/passed"
}

for Index in $(seq 1 "$Count"); do
    while [ "$(jobs -rp | wc -l)" -ge "$Jobs" ]; do
        wait -n
    done
    run_one "$Index" &
done
wait

Failed=0
for Index in $(seq 1 "$Count"); do
    if [ -f "$Work/$Index/verdict" ]; then
        cat "$Work/$Index/verdict"
        Failed=$((Failed + 1))
    elif [ ! -f "$Work/$Index/passed" ]; then
        printf '%s: the example gave no verdict\n' "$(sed -n "${Index}p" "$Work/examples.tsv" | cut -f1)"
        Failed=$((Failed + 1))
    fi
done
# Every place of an example that writes slots names a saved folder of its own.
while IFS=$'\t' read -r Where Kind Saved Text Index; do
    if [ "$Kind" = run ] && [ "$Saved" = - ] && [ -f "$Work/$Index/wrote-slots" ]; then
        printf '%s: the example writes a save slot and names no saved folder of its own (make run SAVED=build/dev/Saved-<name> ARGS=...)\n  example: %s\n' \
            "$Where" "$Text"
        Failed=$((Failed + 1))
    fi
done <"$Work/places-runs.tsv"
if [ $Failed -ne 0 ]; then
    printf '%d of %d examples failed\n' "$Failed" "$Count"
    exit 1
fi
printf 'all %d examples ran as documented\n' "$Count"
