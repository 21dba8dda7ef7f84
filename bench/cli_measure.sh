# SPDX-License-Identifier: GPL-3.0-or-later
# The timing loop of the command-line benchmarks, sourced by them: one run of a command reading a
# file on standard input into "$work/out.txt", its elapsed time and the CPU time of the process,
# which a busy machine does not inflate.
# Usage: measure NAME INPUT LINES CHECK COMMAND...
#   LINES: the input's lines, for the rates; CHECK: "check" when the output must have as many.

measure() {
    local name=$1 input=$2 count=$3 check=$4
    shift 4
    local status
    set +e
    { TIMEFORMAT='%R %U %S'; time "$@" < "$input" > "$work/out.txt" 2> "$work/err.txt"; } \
        2> "$work/time.txt"
    status=$?
    set -e
    # Exit status 1 only says that some input gave an error text.
    if [ "$status" -gt 1 ]; then
        echo "$name: marvolentix-cli failed with status $status" >&2
        cat "$work/err.txt" >&2
        exit 1
    fi
    if [ "$check" = check ]; then
        local got
        got=$(wc -l < "$work/out.txt")
        if [ "$got" -ne "$count" ]; then
            echo "$name: $got output lines for $count inputs" >&2
            exit 1
        fi
    fi
    read -r real user sys < "$work/time.txt"
    awk -v name="$name" -v n="$count" -v real="$real" -v cpu="$(echo "$user $sys" | awk '{ print $1 + $2 }')" \
        'BEGIN { printf "%-22s %d lines in %.3f s: %.0f lines/s (CPU %.3f s: %.0f lines/s)\n",
                 name, n, real, n / real, cpu, n / cpu }'
}
