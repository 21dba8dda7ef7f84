#!/usr/bin/env bash
# Runs the seeded monkey (tests/gui/Monkey.cpp) under AddressSanitizer and UBSan for SECONDS per
# seed, one seed after the other (random seeds when none are given), on a private X display.
# A finding prints its seed and last steps; `scripts/monkey.sh SECONDS SEED` replays it.
# Leaks are not looked for: the toolkit keeps caches until the process ends.
# Usage: scripts/monkey.sh SECONDS [SEED...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:?usage: scripts/monkey.sh SECONDS [SEED...]}
shift
seeds=("$@")
[ ${#seeds[@]} -gt 0 ] || seeds=("$(od -An -N4 -tu4 /dev/urandom | tr -d ' ')")
cmake --preset monkey >/dev/null
cmake --build --preset monkey
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QTEST_FUNCTION_TIMEOUT=$(( (seconds + 120) * 1000 )) MARVO_MONKEY_SECONDS=$seconds
status=0
log=build/monkey/monkey.log
for seed in "${seeds[@]}"; do
    result=0
    MARVO_MONKEY_SEED=$seed xvfb-run -a -s "-screen 0 1280x1024x24" build/monkey/tests/gui/marvo_monkey \
        >"$log" 2>&1 || result=$?
    grep -v '^QStandardPaths' "$log" | grep -E 'Monkey seed|FAIL|ERROR|runtime error|^  ' || true
    [ $result -eq 0 ] || { status=1; echo "seed $seed failed: the whole output is in $log"; break; }
done
exit $status
