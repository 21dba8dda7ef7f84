#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# `marvolentix-cli facteurs` against GNU factor (coreutils) on the same inputs, in one run: random
# 64-bit numbers, products of two primes near 2^32, and the consecutive numbers 0 to 10^7. Prints
# each program's elapsed and CPU time and the ratios (marvolentix-cli / GNU factor: below 1 is
# faster), after checking that both wrote the same factors. Build marvolentix-cli with the release
# preset first.
# Usage: bench/facteurs_vs_factor.sh PATH_TO_MARVOLENTIX_CLI [RANDOM_COUNT] [HARD_COUNT] [LAST]
set -euo pipefail

cli=${1:?usage: $0 PATH_TO_MARVOLENTIX_CLI [RANDOM_COUNT] [HARD_COUNT] [LAST]}
random_count=${2:-100000}
hard_count=${3:-2000}
last=${4:-10000000}
export LC_ALL=C
here=$(cd "$(dirname "$0")" && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$here/../tests/cli" "$work" "$random_count" "$hard_count" <<'PY'
import random, sys
sys.path.insert(0, sys.argv[1])
import facteurs_cases as cases
work, random_count, hard_count = sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
rng = random.Random(20261214)
with open(f"{work}/random.txt", "w") as out:
    out.writelines(f"{n}\n" for n in cases.random_64(rng, random_count))
with open(f"{work}/hard.txt", "w") as out:
    out.writelines(f"{n}\n" for n in cases.two_primes_near_2_32(rng, hard_count))
PY
seq 0 "$last" > "$work/consecutive.txt"

# Elapsed and CPU seconds ("REAL CPU") of one command reading `input`, its output kept in
# `output`; the CPU time is what a busy machine does not inflate.
seconds() {
    local input=$1 output=$2
    shift 2
    local real user sys
    { TIMEFORMAT='%R %U %S'; time "$@" < "$input" > "$output" 2> /dev/null; } 2> "$work/time.txt" || true
    read -r real user sys < "$work/time.txt" # status 1 above: some input gave an error text
    echo "$real $(echo "$user + $sys" | bc -l)"
}

printf '%-30s %10s %10s %7s   %10s %10s %7s\n' "inputs" "cli (s)" "factor (s)" "ratio" \
    "cli CPU" "factor CPU" "ratio"
for name in random hard consecutive; do
    input=$work/$name.txt
    read -r ours ours_cpu < <(seconds "$input" "$work/ours.txt" "$cli" facteurs)
    read -r theirs theirs_cpu < <(seconds "$input" "$work/theirs.txt" factor)
    # GNU factor writes "n: p q"; the tool writes "p x q", its error text for 0 and 1 for 1.
    sed -e 's/^[0-9]*: *//' -e 's/ / x /g' "$work/theirs.txt" > "$work/theirs-as-ours.txt"
    if [ "$name" = consecutive ]; then
        sed -i -e '1s/.*/#Erreur Nbre !/' -e '2s/.*/1/' "$work/theirs-as-ours.txt"
    fi
    if ! cmp -s "$work/ours.txt" "$work/theirs-as-ours.txt"; then
        echo "$name: the outputs differ" >&2
        diff "$work/ours.txt" "$work/theirs-as-ours.txt" | head -5 >&2
        exit 1
    fi
    case $name in
        random) label="$(wc -l < "$input") random 64-bit" ;;
        hard) label="$(wc -l < "$input") p*q, p,q near 2^32" ;;
        consecutive) label="0 to $last" ;;
    esac
    printf '%-30s %10.3f %10.3f %7.2f   %10.3f %10.3f %7.2f\n' "$label" "$ours" "$theirs" \
        "$(echo "$ours / $theirs" | bc -l)" "$ours_cpu" "$theirs_cpu" "$(echo "$ours_cpu / $theirs_cpu" | bc -l)"
done
