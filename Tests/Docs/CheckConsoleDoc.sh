#!/usr/bin/env bash
# CheckConsoleDoc.sh HOST CONSOLE_DOC: the console document and the host's `help` name the same
# commands, variables and cheats, and the document's "no effect yet" rows are the commands that
# answer so.
#
# The document's names are the first back-quoted words of its table rows (DocTableNames.awk).
# `help` runs on the start map (console objects first, then the game mode's cheats). Each name
# missing on one side fails with its name, and so does a name with two rows. Then every console
# command (not the variables, `help` or `quit`) runs once without arguments, one a frame: a command
# that answers "this command has no effect yet" must say so in its row, and a row that says so must
# belong to such a command. The cheats run once each too, with arguments of their types.
set -u
export LC_ALL=C
Host=$1
Doc=$2
Here=$(cd "$(dirname "$0")" && pwd)
Work=$(mktemp -d)
trap 'rm -rf "$Work"' EXIT
mkdir -p "$Work/Saved"

if ! "$Host" "-Saved=$Work/Saved" "-ExecCmds=help;quit" </dev/null >"$Work/help.txt" 2>&1; then
    printf 'help did not run\n'
    cat "$Work/help.txt"
    exit 1
fi
# "  Name   help text" under "Console commands and variables:", "  Name <Arg:Type>..." under
# "Cheats of the game mode ...:".
awk '/^Console commands and variables:/ { part = "console"; next }
     /^Cheats of the game mode/ { part = "cheat"; next }
     /^[^ ]/ { part = "" }
     part != "" && /^  [^ ]/ {
         kind = part
         if (part == "console" && index($0, "(variable)") > 0) kind = "variable"
         print $1 "\t" kind
     }' "$Work/help.txt" | sort -u >"$Work/help.tsv"
cut -f1 "$Work/help.tsv" | sort -u >"$Work/help-names.txt"
if [ "$(wc -l <"$Work/help-names.txt")" -lt 20 ]; then
    printf 'help listed too little to compare with:\n'
    cat "$Work/help.txt"
    exit 1
fi
awk -f "$Here/DocTableNames.awk" "$Doc" >"$Work/doc.tsv"
cut -f1 "$Work/doc.tsv" | sort >"$Work/doc-all.txt"
sort -u "$Work/doc-all.txt" >"$Work/doc-names.txt"

Failed=0
for Name in $(uniq -d "$Work/doc-all.txt"); do
    printf '%s has more than one row in %s: %s\n' "$Name" "$Doc" \
        "$(awk -F'\t' -v N="$Name" '$1 == N { printf "%s ", $2 }' "$Work/doc.tsv")"
    Failed=1
done
for Name in $(comm -23 "$Work/help-names.txt" "$Work/doc-names.txt"); do
    printf '%s is listed by help (%s) and has no row in %s\n' "$Name" \
        "$(awk -F'\t' -v N="$Name" '$1 == N { print $2 }' "$Work/help.tsv")" "$Doc"
    Failed=1
done
for Name in $(comm -13 "$Work/help-names.txt" "$Work/doc-names.txt"); do
    printf '%s has a row in %s (%s) and help does not list it\n' "$Name" "$Doc" \
        "$(awk -F'\t' -v N="$Name" '$1 == N { print $2; exit }' "$Work/doc.tsv")"
    Failed=1
done

# Every console command once, without arguments (a command without its operation answers so before
# it reads any).
Cmds=""
for Name in $(awk -F'\t' '$2 == "console" && $1 != "quit" && $1 != "help" { print $1 }' "$Work/help.tsv"); do
    Cmds="$Cmds$Name;Wait 1;"
done
"$Host" "-Saved=$Work/Saved" "-ExecCmds=${Cmds}quit" </dev/null >"$Work/run.txt" 2>&1
Code=$?
if [ $Code -ne 0 ]; then
    printf 'running every console command once ended with exit code %s\n' "$Code"
    tail -n 30 "$Work/run.txt"
    exit 1
fi
# Every cheat once, with an argument of each of its types.
sample() {
    case "$1" in
    bool) printf 'true' ;;
    int* | uint*) printf '1' ;;
    float | double) printf '1.5' ;;
    FName) printf 'Slot1' ;;
    FString) printf '0.9.0' ;;
    FVector) printf '(X=0,Y=0,Z=200)' ;;
    FGameplayTag) printf 'Developer.Attack.Cmd' ;;
    EKnockbackLevel | EAttackType) printf 'Normal' ;;
    ESimpleDirection) printf 'Forward' ;;
    ECodexState) printf 'Traced' ;;
    *) printf 'x' ;;
    esac
}
Cmds=""
while read -r Name Args; do
    Line=$Name
    for Arg in $Args; do
        Line="$Line $(sample "$(printf '%s' "$Arg" | sed 's/^<[^:]*:\(.*\)>$/\1/')")"
    done
    Cmds="$Cmds$Line;Wait 1;"
done < <(sed -n '/^Cheats of the game mode/,$p' "$Work/help.txt" | grep -E '^  [A-Za-z]' | sed 's/^ *//')
"$Host" "-Saved=$Work/Saved" "-ExecCmds=${Cmds}quit" </dev/null >"$Work/cheats.txt" 2>&1
Code=$?
if [ $Code -ne 0 ]; then
    printf 'running every cheat once ended with exit code %s\n' "$Code"
    tail -n 30 "$Work/cheats.txt"
    exit 1
fi
cat "$Work/run.txt" "$Work/cheats.txt" |
    sed -n 's/.* \([A-Za-z][A-Za-z0-9_.]*\): this command has no effect yet.*/\1/p' | sort -u \
    >"$Work/no-effect-run.txt"
grep -F 'no effect yet' "$Work/doc.tsv" | cut -f1 | sort -u >"$Work/no-effect-doc.txt"
for Name in $(comm -23 "$Work/no-effect-run.txt" "$Work/no-effect-doc.txt"); do
    printf '%s answers "this command has no effect yet", and its row in %s does not say so\n' "$Name" "$Doc"
    Failed=1
done
for Name in $(comm -13 "$Work/no-effect-run.txt" "$Work/no-effect-doc.txt"); do
    printf '%s: its row in %s says "no effect yet", and the command does not answer so\n' "$Name" "$Doc"
    Failed=1
done
if [ $Failed -ne 0 ]; then
    exit 1
fi
printf '%s documents the %d names help lists; %d commands have no effect yet, as it says\n' "$Doc" \
    "$(wc -l <"$Work/help-names.txt")" "$(wc -l <"$Work/no-effect-run.txt")"
