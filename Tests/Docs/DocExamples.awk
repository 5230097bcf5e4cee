# Lists the host examples of Markdown documents, one a line: "FILE:LINE<TAB>KIND<TAB>TEXT".
#   run     a `make run ARGS='...'` line (fenced, back-quoted or plain): TEXT is what ARGS holds
#   exec    a back-quoted span, or a fenced line, holding "-ExecCmds=" outside a make run line:
#           TEXT is the span from its first option on
#   broken  a make run line whose ARGS quote does not close on its line
# Examples are read one line at a time: an example split over lines is reported broken.
function emit(kind, text) {
    printf "%s:%d\t%s\t%s\n", FILENAME, FNR, kind, text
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
    marker = "make run ARGS='"
    while ((at = index(line, marker)) > 0) {
        rest = substr(line, at + length(marker))
        close_at = index(rest, "'")
        if (close_at == 0) {
            emit("broken", rest)
            line = substr(line, 1, at - 1)
            break
        }
        emit("run", substr(rest, 1, close_at - 1))
        line = substr(line, 1, at - 1) substr(rest, close_at + 1)
    }
    if (fenced) {
        if (index(line, "-ExecCmds=") > 0) emit("exec", from_first_option(line))
        next
    }
    count = split(line, parts, "`")
    for (i = 2; i < count; i += 2) {
        if (index(parts[i], "-ExecCmds=") > 0) emit("exec", from_first_option(parts[i]))
    }
}
