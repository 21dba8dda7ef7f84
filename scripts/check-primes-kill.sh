#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Kills the primes file's saver with kill -9 at random moments while it saves a large table
# (3 million primes, about 28 MB, and 1.6 million in turn) and checks after each kill that the
# primes file is there, not empty, and exactly the old or the new complete table.
#   scripts/check-primes-kill.sh [build/default/tests/stress/primes_save_loop] [kills]
set -eu
loop=${1:-build/default/tests/stress/primes_save_loop}
kills=${2:-10}
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
file="$folder/premiers.txt"

"$loop" once "$file"
bad=0
during=0
i=1
while [ "$i" -le "$kills" ]; do
    "$loop" loop "$file" >"$folder/saves.log" &
    pid=$!
    # The tables take about a second to compute; then each save lasts a fraction of a second.
    sleep "$(awk -v seed="$$$i" 'BEGIN { srand(seed); printf "%.3f", 1.5 + rand() * 1.5 }')"
    kill -9 "$pid"
    wait "$pid" 2>/dev/null || true
    saves=$(grep -c done "$folder/saves.log" || true)
    if tail -n 1 "$folder/saves.log" | grep -q start; then
        during=$((during + 1))
        when="during save $((saves + 1))"
    else
        when="between saves"
    fi
    # Temporary files of an interrupted replacement, when the system names them.
    find "$folder" -name 'premiers.txt.*' ! -name '*.lock' -delete
    if held=$("$loop" check "$file"); then
        echo "kill $i: $when, file whole ($held)"
    else
        echo "kill $i: FILE MISSING, EMPTY OR DAMAGED"
        bad=$((bad + 1))
    fi
    i=$((i + 1))
done
echo "$kills kills ($during of them during a write), $bad missing, empty or damaged files"
[ "$bad" -eq 0 ]
