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

# shellcheck source=bench/cli_measure.sh
source "$(dirname "$0")/cli_measure.sh"

measure "lettres" "$input" "$lines" check "$cli" lettres
measure "base --de 10 --vers 16" "$input" "$lines" check "$cli" base --de 10 --vers 16
