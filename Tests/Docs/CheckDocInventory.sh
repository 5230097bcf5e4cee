#!/usr/bin/env bash
# CheckDocInventory.sh SOURCE_DIR: the documents name every map, input script and benchmark the
# project has, and every map, file and folder they name exists.
#
# Docs/Maps.md has a table row (first cell back-quoted, DocTableNames.awk) for each
# Content/Maps/<Name>.json as `/Game/Maps/<Name>`; Docs/InputScripts.md one for each
# Content/Input/<Name>.txt as `<Name>.txt`; Docs/Benchmarks.md one for each Bench/<Name>Bench.cpp as
# `<Name>Bench`; and no row names one that is gone. In README.md and Docs/*.md every back-quoted
# map name (/Game/Maps/...) must be a map, every back-quoted path of the project's folders
# (Content/..., Tests/..., Engine/... and the others; no placeholders such as <Target>) and every
# relative link must exist, with the heading its anchor names (path#anchor).
set -u
export LC_ALL=C
Source=$1
Here=$(cd "$(dirname "$0")" && pwd)
Work=$(mktemp -d)
trap 'rm -rf "$Work"' EXIT
cd "$Source" || exit 1
Failed=0

# compare WHAT DOC HAVE_FILE: the names of HAVE_FILE against the rows of DOC, both ways.
compare() {
    local What=$1 Doc=$2 Have=$3 Name
    if [ ! -f "$Doc" ]; then
        printf '%s is missing\n' "$Doc"
        Failed=1
        return
    fi
    awk -f "$Here/DocTableNames.awk" "$Doc" | cut -f1 | sort -u >"$Work/rows.txt"
    sort -u "$Have" >"$Work/have.txt"
    for Name in $(comm -23 "$Work/have.txt" "$Work/rows.txt"); do
        printf '%s %s has no row in %s\n' "$What" "$Name" "$Doc"
        Failed=1
    done
    for Name in $(comm -13 "$Work/have.txt" "$Work/rows.txt"); do
        printf '%s has a row in %s and the project has no such %s\n' "$Name" "$Doc" "$What"
        Failed=1
    done
}
for File in Content/Maps/*.json; do
    printf '/Game/Maps/%s\n' "$(basename "$File" .json)"
done >"$Work/maps.txt"
compare map Docs/Maps.md "$Work/maps.txt"
for File in Content/Input/*.txt; do basename "$File"; done >"$Work/scripts.txt"
compare "input script" Docs/InputScripts.md "$Work/scripts.txt"
for File in Bench/*Bench.cpp; do basename "$File" .cpp; done >"$Work/benches.txt"
compare benchmark Docs/Benchmarks.md "$Work/benches.txt"

# Every back-quoted span of the documents, outside fenced blocks, with its place.
awk 'FNR == 1 { fenced = 0 }
     /^[ \t]*```/ { fenced = !fenced; next }
     !fenced {
         n = split($0, parts, "`")
         for (i = 2; i < n; i += 2) printf "%s:%d\t%s\n", FILENAME, FNR, parts[i]
     }' README.md Docs/*.md >"$Work/spans.tsv"
awk -F'\t' '{
         rest = $2
         while (match(rest, /\/Game\/Maps\/[A-Za-z0-9_]+/)) {
             print $1 "\t" substr(rest, RSTART + 11, RLENGTH - 11)
             rest = substr(rest, RSTART + RLENGTH)
         }
     }' "$Work/spans.tsv" >"$Work/map-names.tsv"
while IFS='	' read -r Where Map; do
    if [ ! -f "Content/Maps/$Map.json" ]; then
        printf '%s: names the map /Game/Maps/%s, which Content/Maps/ does not have\n' "$Where" "$Map"
        Failed=1
    fi
done <"$Work/map-names.tsv"
while IFS='	' read -r Where Span; do
    case "$Span" in
    *' '* | *'<'* | *'*'* | *'='*) continue ;;
    Content/* | Tests/* | Engine/* | Source/* | Plugins/* | Programs/* | Config/* | Bench/* | Fuzz/* | \
        Docs/* | scripts/* | cmake/*)
        if [ ! -e "${Span%/}" ]; then
            printf '%s: names %s, which does not exist\n' "$Where" "$Span"
            Failed=1
        fi ;;
    esac
done <"$Work/spans.tsv"
# The anchors of a Markdown file's headings, one a line, as links name them: lower case, spaces
# made hyphens, other marks dropped ("## The stage run's shop" is "the-stage-runs-shop").
heading_anchors() {
    sed -n 's/^#\{1,6\} \{1,\}//p' "$1" | tr 'A-Z' 'a-z' | sed 's/[^a-z0-9 _-]//g; s/ /-/g'
}
# Relative links: [text](path) or [text](path#anchor) with no scheme, from the document's own
# folder; an anchor must be a heading of the file it names.
for Doc in README.md Docs/*.md; do
    grep -no '](\([^):]*\))' "$Doc" | sed 's/^\([0-9]*\):](\(.*\))$/\1\t\2/' |
        while IFS='	' read -r Line Target; do
            Path=${Target%%#*}
            [ -z "$Path" ] && continue
            if [ ! -e "$(dirname "$Doc")/$Path" ]; then
                printf '%s:%s: links to %s, which does not exist\n' "$Doc" "$Line" "$Path"
                echo x >>"$Work/badlinks"
            elif [ "$Path" != "$Target" ] && ! heading_anchors "$(dirname "$Doc")/$Path" | grep -qxF "${Target#*#}"; then
                printf '%s:%s: links to %s, which has no heading for #%s\n' "$Doc" "$Line" "$Path" "${Target#*#}"
                echo x >>"$Work/badlinks"
            fi
        done
done
[ -f "$Work/badlinks" ] && Failed=1
if [ $Failed -ne 0 ]; then
    exit 1
fi
printf 'the documents name the %d maps, %d input scripts and %d benchmarks, and what they name exists\n' \
    "$(wc -l <"$Work/maps.txt")" "$(wc -l <"$Work/scripts.txt")" "$(wc -l <"$Work/benches.txt")"
