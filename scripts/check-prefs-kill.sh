#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Kills the settings writer with kill -9 at random moments and checks after each kill that the
# settings file is there, not empty and whole (exactly a file the writer makes).
#   scripts/check-prefs-kill.sh [build/default/tests/stress/prefs_write_loop] [kills]
set -eu
loop=${1:-build/default/tests/stress/prefs_write_loop}
kills=${2:-20}
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

"$loop" once "$folder"
bad=0
i=1
while [ "$i" -le "$kills" ]; do
    "$loop" loop "$folder" &
    pid=$!
    # 10 to 500 ms: long enough for many writes, random within a write.
    sleep "$(awk -v seed="$$$i" 'BEGIN { srand(seed); printf "%.3f", 0.01 + rand() * 0.49 }')"
    kill -9 "$pid"
    wait "$pid" 2>/dev/null || true
    if written=$("$loop" check "$folder"); then
        echo "kill $i: file whole, from write $written"
    else
        echo "kill $i: FILE DAMAGED"
        bad=$((bad + 1))
    fi
    i=$((i + 1))
done
left=$(find "$folder" -mindepth 1 ! -name 'Marvolentix Prefs.txt' | wc -l)
echo "$kills kills, $bad damaged files, $left other files left in the folder"
[ "$bad" -eq 0 ]
