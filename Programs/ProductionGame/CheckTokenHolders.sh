#!/bin/sh
# CheckTokenHolders.sh AMOUNT LOG PROGRAM [ARGS...]: runs the program with no input (it must exit with
# 0), then walks its event log LOG: each TokenGranted line adds a holder, each TokenReleased line
# takes one away. Passes when the log grants at least one token, never has more than AMOUNT holders
# at once and never releases a token nobody holds.
Amount=$1
Log=$2
shift 2
# The run itself is CheckEventLog.sh's, with nothing expected in order.
"$(dirname "$0")/CheckEventLog.sh" /dev/null "$Log" "$@" || exit 1
awk -v Amount="$Amount" '
    /"event":"TokenGranted"/ {
        ++Grants
        if (++Holders > Amount) {
            printf "line %d: %d token holders at once, more than the amount %d\n%s\n", NR, Holders, Amount, $0
            Failed = 1
            exit 1
        }
    }
    /"event":"TokenReleased"/ {
        if (--Holders < 0) {
            printf "line %d: a token is released that nobody holds\n%s\n", NR, $0
            Failed = 1
            exit 1
        }
    }
    END {
        if (Failed) exit 1
        if (Grants == 0) {
            print "the event log grants no token"
            exit 1
        }
    }' "$Log"
