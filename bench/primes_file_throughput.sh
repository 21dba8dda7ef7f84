#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The primes file's save, load and listing against their floors, measured in the same run: `dd …
# conv=fsync` of the same bytes, `primesieve -c` to the same limit, `cat` of the same file from
# the page cache. Prints each time, its floor and their ratio, and the peak memory of the tool.
# Build marvolentix-cli in Release first. The file takes about 0.5 GB at 10^9, 5 GB at 10^10:
# give a folder with the room (df).
# Usage: bench/primes_file_throughput.sh PATH_TO_MARVOLENTIX_CLI [LIMIT] [CPUS] [FOLDER] [RUNS]
#   CPUS: a taskset list (0,1) or "all"
set -euo pipefail

cli=${1:?usage: $0 PATH_TO_MARVOLENTIX_CLI [LIMIT] [CPUS] [FOLDER] [RUNS]}
limit=${2:-1000000000}
cpus=${3:-all}
folder=${4:-${TMPDIR:-/tmp}}
runs=${5:-3}
export LC_ALL=C
command -v primesieve > /dev/null || { echo "primesieve is needed for the floors" >&2; exit 1; }

work=$(mktemp -d "$folder/primes-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
file=$work/premiers.txt
copy=$work/copy.txt
listing=$work/listing.txt

pinned=()
[[ $cpus == all ]] || pinned=(taskset -c "$cpus")

# Elapsed seconds of one run of the command (its output thrown away), to the millisecond; the
# peak resident memory in kB of the last run in $work/rss.
elapsed() {
    local start end
    start=$(date +%s.%N)
    /usr/bin/time -f '%M' -o "$work/rss" "${pinned[@]}" "$@" > /dev/null 2> "$work/err" ||
        { cat "$work/err" >&2; kill $$; }
    end=$(date +%s.%N)
    awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f\n", e - s }'
}

# The median of `runs` runs of a command, each preceded by `before` (a cleanup).
median() {
    local before=$1
    shift
    local times=()
    for ((r = 0; r < runs; r++)); do
        eval "$before"
        times+=("$(elapsed "$@")")
    done
    printf '%s\n' "${times[@]}" | sort -g | awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)] }'
}

larger() { awk -v a="$1" -v b="$2" 'BEGIN { print (a > b ? a : b) }'; }
report() { # name seconds floor goal
    awk -v n="$1" -v t="$2" -v f="$3" -v g="$4" -v m="$(cat "$work/rss")" 'BEGIN {
        printf "%-34s %7.3f s  floor %6.3f s  ratio %5.2f (goal <= %s)  peak %6.0f MB\n", n, t, f, t / f, g, m / 1024 }'
}

cores=$([[ $cpus == all ]] && nproc || awk -F, '{ print NF }' <<< "$cpus")
echo "limit $limit, cpus $cpus ($cores), runs $runs (medians), $work"

sieve=$(median true primesieve "$limit" --count -t "$cores")
save=$(median "rm -f '$file'" "$cli" premiers "$limit" --fichier "$file")
save_rss=$(cat "$work/rss")
bytes=$(stat -c %s "$file")
dd_fsync=$(median "rm -f '$copy'" dd if="$file" of="$copy" bs=1M conv=fsync status=none)
rm -f "$copy"
cat "$file" > /dev/null
cat_time=$(median true cat "$file")
load=$(median true "$cli" premiers "$limit" --fichier "$file")
load_rss=$(cat "$work/rss")
list_null=$(median true "$cli" premiers --liste 0 "$limit")
list_rss=$(cat "$work/rss")
list_file=$(median "rm -f '$listing'" sh -c "'$cli' premiers --liste 0 '$limit' > '$listing'")
printf -v list_bytes '%s' "$(stat -c %s "$listing")"
rm -f "$listing"
# primesieve prints on one thread: beyond 10^9 it would take most of the run.
primesieve_p=nan
((limit > 1000000000)) || primesieve_p=$(median true primesieve "$limit" --print -t "$cores")

echo "file $bytes bytes; primesieve -c $sieve s; dd conv=fsync $dd_fsync s; cat $cat_time s; primesieve -p $primesieve_p s"
echo "$save_rss" > "$work/rss"
report "save (premiers N --fichier F)" "$save" "$(larger "$dd_fsync" "$sieve")" 2
echo "$load_rss" > "$work/rss"
report "load and check" "$load" "$(larger "$cat_time" "$sieve")" 2
echo "$list_rss" > "$work/rss"
report "listing to /dev/null" "$list_null" "$(larger "$cat_time" "$sieve")" 1.5
echo "$list_rss" > "$work/rss"
report "listing into a file ($list_bytes B)" "$list_file" "$(larger "$cat_time" "$sieve")" 1.5
awk -v t="$list_null" -v p="$primesieve_p" 'BEGIN { printf "listing against primesieve -p: %.2f\n", t / p }'
