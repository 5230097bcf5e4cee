# Lists the event types C++ sources write to the gameplay event log, one a line:
# "TYPE<TAB>FILE:LINE", or "?<TAB>FILE:LINE" for a write whose type this reader cannot tell.
# A write is a call `Write(Who, Event, Fields)` (bare or through `->`); the event types are the
# string literals of its second argument (`bOpen ? "AttackWindowOpened" : "AttackWindowClosed"`
# gives two). The definition `UGameplayEventLog::Write(` and members of other objects
# (`Ar.Write(`, `Other::Write(`) are not writes. Comments are skipped.
function flush_file(    text, n, i, at, c, depth, arg, args, start, line, found, literal, prev) {
    text = source
    n = length(text)
    line = 1
    i = 1
    while (i <= n) {
        c = substr(text, i, 1)
        if (c == "\n") { line++; i++; continue }
        if (substr(text, i, 2) == "//") {
            while (i <= n && substr(text, i, 1) != "\n") i++
            continue
        }
        if (substr(text, i, 2) == "/*") {
            at = index(substr(text, i + 2), "*/")
            chunk = at > 0 ? substr(text, i, at + 3) : substr(text, i)
            line += gsub(/\n/, "\n", chunk)
            i += at > 0 ? at + 3 : n
            continue
        }
        if (c == "\"") {
            i++
            while (i <= n && substr(text, i, 1) != "\"") {
                if (substr(text, i, 1) == "\\") i++
                i++
            }
            i++
            continue
        }
        if (substr(text, i, 6) == "Write(") {
            prev = i > 1 ? substr(text, i - 1, 1) : ""
            if (prev ~ /[A-Za-z0-9_.:]/) { i++; continue }
            # the argument list, to its closing parenthesis
            depth = 0
            arg = 1
            args[1] = ""; args[2] = ""
            start = line
            i += 6
            while (i <= n) {
                c = substr(text, i, 1)
                if (c == "\n") line++
                if (c == "\"") {
                    literal = "\""
                    i++
                    while (i <= n && substr(text, i, 1) != "\"") {
                        if (substr(text, i, 1) == "\\") { literal = literal "\\"; i++ }
                        literal = literal substr(text, i, 1)
                        i++
                    }
                    if (arg <= 2) args[arg] = args[arg] literal "\""
                    i++
                    continue
                }
                if (c == "(" || c == "{" || c == "[") depth++
                else if (c == ")" || c == "}" || c == "]") {
                    if (depth == 0) break
                    depth--
                } else if (c == "," && depth == 0) { arg++; i++; continue }
                if (arg <= 2) args[arg] = args[arg] c
                i++
            }
            found = 0
            rest = args[2]
            while (match(rest, /"[^"]*"/)) {
                printf "%s\t%s:%d\n", substr(rest, RSTART + 1, RLENGTH - 2), FILENAME_OF, start
                found = 1
                rest = substr(rest, RSTART + RLENGTH)
            }
            if (!found) printf "?\t%s:%d\n", FILENAME_OF, start
            continue
        }
        i++
    }
}
FNR == 1 && NR > 1 { flush_file() ; source = "" }
FNR == 1 { FILENAME_OF = FILENAME }
{ source = source $0 "\n" }
END { if (NR > 0) flush_file() }
