#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Lines per second of `marvolentix-cli lettres` and `marvolentix-cli base` reading standard input
# in one process. Build marvolentix-cli in Release first.
# Usage: bench/cli_throughput.sh PATH_TO_MARVOLENTIX_CLI [LINES]
set -euo pipefail

cli=${1:?usage: $0 PATH_TO_MARVOLENTIX_CLI [LINES]}
lines=${2:-1000000}
export LC_ALL=C

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
input=$work/numbers.txt

# Varied numbers: 1 to 12 figures, some with two decimals, a few grouped with spaces.
awk -v n="$lines" 'BEGIN {
    srand(12345)
    for (i = 0; i < n; i++) {
        digits = 1 + int(rand() * 12)
        s = int(1 + rand() * 9)
        for (d = 1; d < digits; d++) s = s int(rand() * 10)
        r = rand()
        if (r < 0.2) s = s "." int(rand() * 10) int(rand() * 10)
        else if (r < 0.25 && length(s) > 3) s = substr(s, 1, length(s) - 3) " " substr(s, length(s) - 2)
        print s
    }
}' > "$input"

# Elapsed time, and the CPU time of the process, which a busy machine does not inflate.
measure() {
    local name=$1
    shift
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
    local got
    got=$(wc -l < "$work/out.txt")
    if [ "$got" -ne "$lines" ]; then
        echo "$name: $got output lines for $lines inputs" >&2
        exit 1
    fi
    read -r real user sys < "$work/time.txt"
    awk -v name="$name" -v n="$lines" -v real="$real" -v cpu="$(echo "$user $sys" | awk '{ print $1 + $2 }')" \
        'BEGIN { printf "%-22s %d lines in %.3f s: %.0f lines/s (CPU %.3f s: %.0f lines/s)\n",
                 name, n, real, n / real, cpu, n / cpu }'
}

measure "lettres" "$cli" lettres
measure "base --de 10 --vers 16" "$cli" base --de 10 --vers 16
