#!/usr/bin/env bash
# Runs the seeded monkey (tests/gui/Monkey.cpp) under AddressSanitizer and UBSan for SECONDS per
# seed, one seed after the other (random seeds when none are given), on a private X display.
# A finding prints its seed and last steps, and the replay command with its preset and step set.
# Leaks are not looked for: the toolkit keeps caches until the process ends.
# MONKEY_PRESET=tsan runs it under ThreadSanitizer instead (the tsan preset, tests/tsan.supp), with
# the steps that start background work or touch files only and a UI-thread hold limit of 10 s (a
# ThreadSanitizer build runs several times slower).
# Usage: scripts/monkey.sh SECONDS [SEED...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:?usage: scripts/monkey.sh SECONDS [SEED...]}
shift
seeds=("$@")
[ ${#seeds[@]} -gt 0 ] || seeds=("$(od -An -N4 -tu4 /dev/urandom | tr -d ' ')")
preset=${MONKEY_PRESET:-monkey}
export MONKEY_PRESET=$preset
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target marvo_monkey
if [ "$preset" = tsan ]; then
    export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/tests/tsan.supp"
    export MARVO_MONKEY_ONLY=${MARVO_MONKEY_ONLY:-jobs} MARVO_MONKEY_HOLD_MS=${MARVO_MONKEY_HOLD_MS:-10000}
else
    export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi
export QTEST_FUNCTION_TIMEOUT=$(( (seconds + 300) * 1000 )) MARVO_MONKEY_SECONDS=$seconds
status=0
log=build/$preset/monkey.log
for seed in "${seeds[@]}"; do
    result=0
    MARVO_MONKEY_SEED=$seed xvfb-run -a -s "-screen 0 1280x1024x24" "build/$preset/tests/gui/marvo_monkey" \
        >"$log" 2>&1 || result=$?
    grep -v '^QStandardPaths' "$log" |
        grep -E 'Monkey seed|FAIL|ERROR|runtime error|ThreadSanitizer|The last steps|Replay|^  ' || true
    [ $result -eq 0 ] || { status=1; echo "seed $seed failed: the whole output is in $log"; break; }
done
exit $status
