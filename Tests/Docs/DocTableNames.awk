# Lists the names a Markdown document's tables document, one a line: "NAME<TAB>FILE:LINE<TAB>ROW".
# A table row documents a name when its first cell starts with a back-quoted span; the name is the
# span's first word ("| `GodMode <bEnable>` | ..." documents GodMode). Rows inside fenced blocks
# are not tables.
FNR == 1 { fenced = 0 }
/^[ \t]*```/ { fenced = !fenced; next }
fenced { next }
/^[ \t]*\|/ {
    row = $0
    sub(/^[ \t]*\|[ \t]*/, "", row)
    if (substr(row, 1, 1) != "`") next
    name = substr(row, 2)
    sub(/[` \t].*$/, "", name)
    if (name != "") printf "%s\t%s:%d\t%s\n", name, FILENAME, FNR, $0
}
