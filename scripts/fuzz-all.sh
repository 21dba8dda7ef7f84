#!/usr/bin/env bash
# Runs every libFuzzer target for SECONDS each, one after the other, from the committed seed corpus
# (tests/fuzz/corpus/TARGET) into a working corpus (build/fuzz/corpus/TARGET, kept between runs),
# with the target's dictionary when it has one; prints runs, coverage and corpus size per target.
# Stops with status 1 at the first target that finds a crash or a broken property (the input is
# left in build/fuzz/findings). Builds the `fuzz` preset first.
# FUZZ_RUNS=N also stops each target after N runs (the long campaign: FUZZ_RUNS=10000000 with a
# generous SECONDS).
# AddressSanitizer keeps no stack of where each block was allocated (malloc_context_size=0): the
# targets allocate at every run, and recording those stacks took half their time. A finding is
# replayed with the stacks: build/fuzz/tests/fuzz/TARGET build/fuzz/findings/FILE.
# Usage: scripts/fuzz-all.sh SECONDS [TARGET...]
set -euo pipefail
export ASAN_OPTIONS=${ASAN_OPTIONS:-malloc_context_size=0}
cd "$(dirname "$0")/.."
seconds=${1:?usage: scripts/fuzz-all.sh SECONDS [TARGET...]}
shift
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    mapfile -t targets < <(ls tests/fuzz/corpus)
fi
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target "${targets[@]}"
mkdir -p build/fuzz/findings
printf '%-24s %12s %8s %8s %s\n' target runs cov corpus result
status=0
for target in "${targets[@]}"; do
    work=build/fuzz/corpus/$target
    mkdir -p "$work"
    options=()
    [ -f "tests/fuzz/dict/$target.dict" ] && options=(-dict="tests/fuzz/dict/$target.dict")
    [ -n "${FUZZ_RUNS:-}" ] && options+=(-runs="$FUZZ_RUNS")
    log=build/fuzz/$target.log
    result=ok
    if ! "build/fuzz/tests/fuzz/$target" -max_total_time="$seconds" -max_len=4096 -timeout=10 \
        -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix=build/fuzz/findings/"$target"- \
        "${options[@]}" "$work" "tests/fuzz/corpus/$target" >"$log" 2>&1; then
        result="FAILED (see $log)"
        status=1
    fi
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    cov=$(grep -o 'cov: [0-9]*' "$log" | tail -n 1 | cut -d' ' -f2)
    corpus=$(find "$work" -type f | wc -l)
    printf '%-24s %12s %8s %8s %s\n' "$target" "${runs:-?}" "${cov:-?}" "$corpus" "$result"
done
exit $status
