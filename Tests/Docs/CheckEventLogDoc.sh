#!/usr/bin/env bash
# CheckEventLogDoc.sh SOURCE_DIR EVENTLOG_DOC: the event-log document and the code name the same
# event types.
#
# The code's types are read from every C++ source under Source/, Plugins/ and Programs/ that names
# the gameplay event log: the string literals of the event argument of each `Write(Who, Event,
# Fields)` call (EventLogWrites.awk). A write whose type is not a literal there fails, naming its
# place: give it its literal, so that the check can see it. The document's types are the first
# back-quoted words of its table rows (DocTableNames.awk). A type missing on either side fails with
# its name.
set -u
export LC_ALL=C
Source=$1
Doc=$2
Here=$(cd "$(dirname "$0")" && pwd)
Work=$(mktemp -d)
trap 'rm -rf "$Work"' EXIT

Files=$(cd "$Source" && grep -rl --include='*.cpp' 'GameplayEventLog' Source Plugins Programs 2>/dev/null | sort)
if [ -z "$Files" ]; then
    printf 'no source under %s names the gameplay event log\n' "$Source"
    exit 1
fi
(cd "$Source" && awk -f "$Here/EventLogWrites.awk" $Files) >"$Work/writes.tsv"
Failed=0
if grep -q '^?' "$Work/writes.tsv"; then
    grep '^?' "$Work/writes.tsv" | while IFS='	' read -r _ Where; do
        printf '%s: an event-log write whose event type is not a string literal in the call\n' "$Where"
    done
    Failed=1
fi
cut -f1 "$Work/writes.tsv" | grep -v '^?$' | sort -u >"$Work/code.txt"
if [ ! -s "$Work/code.txt" ]; then
    printf 'no event-log write found in:\n%s\n' "$Files"
    exit 1
fi
awk -f "$Here/DocTableNames.awk" "$Doc" >"$Work/doc.tsv"
cut -f1 "$Work/doc.tsv" | sort >"$Work/doc-all.txt"
sort -u "$Work/doc-all.txt" >"$Work/doc.txt"
for Type in $(uniq -d "$Work/doc-all.txt"); do
    printf '%s has more than one row in %s\n' "$Type" "$Doc"
    Failed=1
done
for Type in $(comm -23 "$Work/code.txt" "$Work/doc.txt"); do
    printf '%s is written by %s and has no row in %s\n' "$Type" \
        "$(awk -F'\t' -v T="$Type" '$1 == T { print $2; exit }' "$Work/writes.tsv")" "$Doc"
    Failed=1
done
for Type in $(comm -13 "$Work/code.txt" "$Work/doc.txt"); do
    printf '%s has a row in %s (%s) and the event log never writes it\n' "$Type" "$Doc" \
        "$(awk -F'\t' -v T="$Type" '$1 == T { print $2; exit }' "$Work/doc.tsv")"
    Failed=1
done
if [ $Failed -ne 0 ]; then
    exit 1
fi
printf '%s documents the %d event types the event log writes\n' "$Doc" "$(wc -l <"$Work/code.txt")"
