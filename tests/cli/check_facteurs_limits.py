#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""marvolentix-cli facteurs on numbers of about fifty figures under real address-space limits
(ulimit -v) from 64 MB up, as on machines of 16 and 64 cores: the factors, or status 1 with what
is left "non décomposé" for the true cause, the full memory; never an abort (status 134), the
words of FLINT or GMP, or the time said to have run out when it did not. Prints the figures.

Usage: check_facteurs_limits.py MARVOLENTIX_CLI"""
import os
import resource
import subprocess
import sys

from primes_model import ENV

LIMITS_MB = range(64, 192 + 1, 8)
CORES = (16, 64)
NUMBERS = {
    "semiprime of 50 figures": ("30000000000000000000000277000000000000000000000469",
                                b"1000000000000000000000007 x 30000000000000000000000067\n"),
    "fifty nines": ("99999999999999999999999999999999999999999999999999",
                    b"3 x 3 x 11 x 41 x 251 x 271 x 5051 x 9091 x 21401 x 25601 x 182521213001 x 78875943472201\n"),
}
FOREIGN = ("FLINT", "GNU MP", "terminate", "Abort", "temps écoulé")


def main():
    cli = sys.argv[1]
    if os.environ.get("MARVO_CLI_SANITIZED"):
        print("address-space sweep skipped: the sanitizer's runtime needs more than any limit")
        return
    failures = []
    for cores in CORES:
        for name, (number, expected) in NUMBERS.items():
            outcome = {}
            for megabytes in LIMITS_MB:
                def setup(megabytes=megabytes):
                    resource.setrlimit(resource.RLIMIT_AS, (megabytes << 20, megabytes << 20))
                try:
                    done = subprocess.run([cli, "facteurs", number], capture_output=True, timeout=300,
                                          env=dict(ENV, MARVO_CORES_FOR_TESTS=str(cores)), preexec_fn=setup)
                except subprocess.TimeoutExpired:
                    failures.append(f"{name}, {cores} cores, ulimit -v {megabytes << 10}: no end within 300 s")
                    continue
                said = (done.stdout + done.stderr).decode(errors="replace")
                answered = done.returncode == 0 and done.stdout == expected
                full = done.returncode == 1 and "mémoire est pleine" in said
                if not (answered or full) or any(w in said for w in FOREIGN):
                    failures.append(f"{name}, {cores} cores, ulimit -v {megabytes << 10}: "
                                    f"status {done.returncode} {said.strip()!r}")
                    continue
                outcome.setdefault(done.returncode, []).append(megabytes)
            print(f"{name}, {cores} cores: " + "; ".join(
                f"status {status} at {', '.join(map(str, limits))} MB" for status, limits in sorted(outcome.items())))
    for failure in failures:
        print("FAILED:", failure)
    print(f"facteurs under address-space limits: {len(failures)} failures")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
