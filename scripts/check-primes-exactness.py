#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Compares marvolentix-cli's prime counts, listings and ranks with primesieve and primecount at a
few hundred places spread over the whole range of the program (up to 999 999 999 999): the
count and largest prime up to a limit, the primes between two values (`primesieve A B -p`) and
the prime of a rank (`primecount -n`). Not part of the tests run by CI (it needs the two tools
and a few minutes).

Usage: scripts/check-primes-exactness.py MARVOLENTIX_CLI [PLACES] [SEED]"""
import random
import subprocess
import sys

TOP = 999_999_999_999


def output(args):
    return subprocess.run(args, capture_output=True, check=True, text=True,
                          env={"LC_ALL": "C", "PATH": "/usr/bin:/bin"}).stdout


def main():
    cli = sys.argv[1]
    places = int(sys.argv[2]) if len(sys.argv) > 2 else 300
    rng = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 2026)
    # Edges first, then places spread evenly over the orders of magnitude and at random.
    starts = [0, 1, 2, 3, 65_535, 65_536, 2 ** 32 - 1_000, 2 ** 32, 304_599_508_000, TOP - 100_000]
    while len(starts) < places:
        starts.append(int(10 ** rng.uniform(0, 12)) if rng.random() < 0.5 else rng.randrange(TOP))
    failures = 0
    for i, a in enumerate(starts):
        a = min(a, TOP)
        b = min(TOP, a + rng.choice((0, 10, 1_000, 100_000, 3_000_000)))
        listed = output([cli, "premiers", "--liste", str(a), str(b)])
        expected = output(["primesieve", str(a), str(b), "-p"])
        # The count alone, as primesieve -c gives it.
        counted = int(output(["primesieve", str(a), str(b), "-c", "-q"]).split()[-1])
        if listed != expected or len(listed.splitlines()) != counted:
            failures += 1
            print(f"--liste {a} {b}: {len(listed.splitlines())} primes, primesieve {len(expected.splitlines())}")
        limit = b
        line = output([cli, "premiers", str(limit)])
        upto = 11 if limit == 0 else max(limit | 1, 7)
        pi = int(output(["primecount", str(upto)]))
        largest = int(output(["primesieve", str(max(2, upto - 5_000)), str(upto), "-p"]).split()[-1])
        if line != f"{pi} nombres premiers, le plus grand : {largest}\n":
            failures += 1
            print(f"premiers {limit}: {line!r}, expected {pi} and {largest}")
        if pi > 0:
            rank = rng.randrange(1, pi + 1)
            ranked = output([cli, "premiers", "--rang", str(rank)]).strip()
            nth = output(["primecount", "-n", str(rank)]).strip()
            if ranked != nth:
                failures += 1
                print(f"--rang {rank}: {ranked}, primecount {nth}")
        if i % 50 == 49:
            print(f"{i + 1} places, {failures} differences", flush=True)
    print(f"{len(starts)} places: {failures} differences")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
