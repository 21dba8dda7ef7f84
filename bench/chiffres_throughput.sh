#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Lines per second of `marvolentix-cli chiffres` (words back to figures) reading standard input in
# one process, on amounts the tool itself writes in every usage and option, and with --verifier.
# Build marvolentix-cli in Release first.
# Usage: bench/chiffres_throughput.sh PATH_TO_MARVOLENTIX_CLI [LINES]
set -euo pipefail

cli=${1:?usage: $0 PATH_TO_MARVOLENTIX_CLI [LINES]}
lines=${2:-600000}
export LC_ALL=C.UTF-8

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Amounts of 1 to 12 figures with cents, written in words by `lettres` in six usages, mixed.
per=$((lines / 6))
awk -v n="$per" 'BEGIN {
    srand(4040)
    for (i = 0; i < n; i++) {
        digits = 1 + int(rand() * 12)
        s = int(1 + rand() * 9)
        for (d = 1; d < digits; d++) s = s int(rand() * 10)
        print s "." int(rand() * 10) int(rand() * 10)
    }
}' > "$work/numbers.txt"
"$cli" lettres < "$work/numbers.txt" > "$work/words.txt"
"$cli" lettres --orthographe 1990 < "$work/numbers.txt" >> "$work/words.txt"
"$cli" lettres --langue ch-be < "$work/numbers.txt" >> "$work/words.txt"
"$cli" lettres --langue be --traits-union < "$work/numbers.txt" >> "$work/words.txt"
"$cli" lettres --langue en < "$work/numbers.txt" >> "$work/words.txt"
"$cli" lettres --majuscule --devises dollar,dollars,cent,cents < "$work/numbers.txt" >> "$work/words.txt"
total=$(wc -l < "$work/words.txt")

# shellcheck source=bench/cli_measure.sh
source "$(dirname "$0")/cli_measure.sh"

measure "chiffres" "$work/words.txt" "$total" - "$cli" chiffres
# Every line read back to its amount: the figures of the first usage are those written.
head -n "$per" "$work/out.txt" | paste -d' ' "$work/numbers.txt" - |
    awk '{ split($1, p, "."); want = (p[2] == "00") ? p[1] : p[1] "." p[2]; if ($2 != want) bad++ }
         END { printf "%-22s %d misses of %d\n", "read back", bad + 0, NR; exit bad > 0 }'
measure "chiffres --verifier" "$work/words.txt" "$total" - "$cli" chiffres --verifier
