#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# marvolentix-cli beside primecount and primesieve (primecount-bin, primesieve-bin): the counts at
# powers of ten, equal and in whole-process time; listings just below 2^64 and 2^62 against
# primesieve --print; and the peak memory of each command of the tool.
#     bench/compare_premiers.sh CLI [POWERS [SPAN]]   (POWERS: "13 15 17", SPAN: 10^7 by default)
set -eu
cli=$1
powers=${2:-13 15 17}
export LC_ALL=C
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

measure() { # NAME COMMAND…: runs it, prints "NAME seconds peak-KB" and keeps its output in $work/out
    name=$1
    shift
    /usr/bin/time -f "%e %M" -o "$work/time" "$@" > "$work/out"
    printf '%-40s %8s s %8s KB\n' "$name" $(cat "$work/time")
}

for k in $powers; do
    limit=1$(printf "%0${k}d" 0)
    measure "primecount 10^$k" primecount "$((limit + 1))"
    theirs=$(cat "$work/out")
    measure "marvolentix-cli premiers 10^$k" "$cli" premiers "$limit"
    ours=$(cut -d' ' -f1 "$work/out")
    [ "$ours" = "$theirs" ] && echo "    equal: $ours" || echo "    DIFFERENT: ours $ours, primecount $theirs"
done

# Just below 2^64, the sieve's end: SPAN numbers listed (10^9 in the goal, about a minute and 300 MB
# here; 10^7 by default).
span=${3:-10000000}
to=18446744073709551615
from=$(python3 -c "print($to - $span)")
measure "primesieve --print (2^64 - $span .. 2^64 - 1)" primesieve "$from" "$to" --print
cp "$work/out" "$work/primesieve"
measure "marvolentix-cli premiers --liste" "$cli" premiers --liste "$from" "$to"
cmp -s "$work/out" "$work/primesieve" && echo "    equal: $(wc -l < "$work/out") primes" || echo "    DIFFERENT listings"
# Just below 2^62, where the sieving primes pass 2^31.
to=4611686018427387903
from=$((to - 10000000))
measure "primesieve --print (2^62 - 10^7 .. 2^62)" primesieve "$from" "$to" --print
cp "$work/out" "$work/primesieve"
measure "marvolentix-cli premiers --liste" "$cli" premiers --liste "$from" "$to"
cmp -s "$work/out" "$work/primesieve" && echo "    equal: $(wc -l < "$work/out") primes" || echo "    DIFFERENT listings"

# Peak memory of each command at its new sizes.
python3 -c 'print("9" * 66)' > "$work/in66"
measure "lettres (66 figures)" sh -c "\"$cli\" lettres < \"$work/in66\""
"$cli" lettres < "$work/in66" > "$work/words66"
measure "chiffres (66 figures)" sh -c "\"$cli\" chiffres < \"$work/words66\""
python3 -c 'print("7" * 10000)' > "$work/in10000"
measure "base 10 -> 2 (10 000 figures)" sh -c "\"$cli\" base --de 10 --vers 2 < \"$work/in10000\""
measure "premiers --rang 10^15" "$cli" premiers --rang 1000000000000000
measure "premiers 2^64" "$cli" premiers 18446744073709551616
