# Lists the host examples of Markdown documents, one a line:
# "FILE:LINE<TAB>KIND<TAB>SAVED<TAB>TEXT".
#   run     a `make run [SAVED=DIR] ARGS='...'` line (fenced, back-quoted or plain): TEXT is what
#           ARGS holds, SAVED the saved folder the line gives make run ("-" for none)
#   exec    a back-quoted span, or a fenced line, holding "-ExecCmds=" outside a make run line:
#           TEXT is the span from its first option on (SAVED "-")
#   broken  a make run line whose ARGS quote does not close on its line
# Examples are read one line at a time: an example split over lines is reported broken.
function emit(kind, saved, text) {
    printf "%s:%d\t%s\t%s\t%s\n", FILENAME, FNR, kind, saved, text
}
function from_first_option(text,    at) {
    if (substr(text, 1, 1) == "-") return text
    at = index(text, " -")
    return at > 0 ? substr(text, at + 1) : text
}
FNR == 1 { fenced = 0 }
/^[ \t]*```/ { fenced = !fenced; next }
{
    line = $0
    # "make run", make's variables (NAME=value, no quotes), then ARGS and its quote.
    while (match(line, /make run( [A-Z_]+=[^ ']*)* ARGS='/)) {
        head = substr(line, RSTART, RLENGTH)
        before = substr(line, 1, RSTART - 1)
        rest = substr(line, RSTART + RLENGTH)
        saved = "-"
        if (match(head, / SAVED=[^ ']*/)) saved = substr(head, RSTART + 7, RLENGTH - 7)
        close_at = index(rest, "'")
        if (close_at == 0) {
            emit("broken", saved, rest)
            line = before
            break
        }
        emit("run", saved, substr(rest, 1, close_at - 1))
        line = before substr(rest, close_at + 1)
    }
    if (fenced) {
        if (index(line, "-ExecCmds=") > 0) emit("exec", "-", from_first_option(line))
        next
    }
    count = split(line, parts, "`")
    for (i = 2; i < count; i += 2) {
        if (index(parts[i], "-ExecCmds=") > 0) emit("exec", "-", from_first_option(parts[i]))
    }
}
