#!/usr/bin/env bash
# Run as root: the command-line and core suites again as the user "nobody", as an ordinary user
# runs them, so that the tests of permissions, locks and full disks run with a user's rights
# instead of passing or being skipped for root. The default preset must be built.
#   scripts/run-tests-unprivileged.sh [build/default]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/default}
if [ "$(id -u)" != 0 ]; then
    echo "already an ordinary user: the suites ran so"
    exit 0
fi
user=nobody
uid=$(id -u "$user")
gid=$(id -g "$user")
as_user() { setpriv --reuid="$uid" --regid="$gid" --clear-groups "$@"; }
# A clone in a private folder (mktemp -d): the folders above it are opened for passing through
# (search only, nothing listed) for the run, and closed again after.
opened=()
dir=$(cd "$build" && pwd)
while [ "$dir" != / ]; do
    if ! as_user test -x "$dir"; then
        chmod o+x "$dir"
        opened+=("$dir")
    fi
    dir=$(dirname "$dir")
done
home=$(mktemp -d)
# ctest writes its logs under Testing: lent to the user for the run, given back after.
mkdir -p "$build/Testing/Temporary"
trap 'chown -R 0:0 "$build/Testing"; rm -rf "$home"; for d in "${opened[@]}"; do chmod o-x "$d"; done' EXIT
if ! as_user test -r "$build/CTestTestfile.cmake"; then
    echo "$user cannot read $build: put the clone where every user may read it" >&2
    exit 1
fi
chown -R "$uid:$gid" "$build/Testing" "$home"
log="$build/Testing/Temporary/unprivileged.log"
echo "== the command-line and core suites as $user (uid $uid)"
status=0
setpriv --reuid="$uid" --regid="$gid" --clear-groups --reset-env \
    env HOME="$home" TMPDIR="$home" PATH="$PATH" \
    ctest --test-dir "$build" -L '^(cli|core|core_primes)$' -j"$(nproc)" --output-on-failure 2>&1 | tee "$log" ||
    status=1
# What only an ordinary user meets: read-only folders, unreadable files and locks, full disks
# (a file size limit, a write refused), the address-space limits.
echo "== as $user, the tests of permissions, locks, full disks and limits:"
grep -E "Test +#[0-9]+: [^ ]*(PrimesFileAccess|Lock|ReadOnly|Unreadable|FailedWrite|cli_premiers_(file|limits|threads))" "$log" || true
if grep -q "Skipped" "$log"; then
    echo "== skipped as $user:"
    grep -E "\(Skipped\)|\*\*\*Skipped" "$log" || true
fi
exit "$status"
