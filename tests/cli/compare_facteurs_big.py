#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""marvolentix-cli facteurs against GNU factor (coreutils) past 2^64, with the times and the memory
of both: coreutils' own test ranges just past 2^64 (five of 100 000 numbers) and near 2^96 (eleven
of 2 000), then products of two primes of 10, 15, 20, 25 and 30 figures each, one run per number,
GNU factor stopped after a minute (and said so). Lines must be the same, GNU factor's "n:" and
spaces written as the tool writes them; where GNU factor was stopped, the tool's factors are checked
by their product and a probable-prime test. Build marvolentix-cli with the release preset first.
The full run takes about half an hour, mostly GNU factor's stopped minutes; --quick runs a few
seconds' subset (the test suite's).

    compare_facteurs_big.py CLI [--quick] [--per-size N] [--gnu-limit S]"""
import argparse
import os
import random
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import facteurs_cases as cases  # noqa: E402

ENV = dict(os.environ, LC_ALL="C", LANG="C")
PAST_64 = 18_446_744_073_709_551_616
NEAR_96 = 79_228_162_514_264_337_593_543_940_336


def probable_prime(n, rng=random.Random(1)):
    if n < 3.3e24:
        return cases.is_prime(n)
    d, s = n - 1, 0
    while d % 2 == 0:
        d //= 2
        s += 1
    for _ in range(30):
        x = pow(rng.randrange(2, n - 1), d, n)
        if x in (1, n - 1):
            continue
        for _ in range(s - 1):
            x = x * x % n
            if x == n - 1:
                break
        else:
            return False
    return True


def prime_of(rng, figures):
    while True:
        candidate = rng.randrange(10 ** (figures - 1), 10 ** figures) | 1
        if probable_prime(candidate):
            return candidate


def timed(command, text, limit=None):
    """(output, seconds) of one run of GNU factor, or (None, limit) when stopped at `limit`."""
    start = time.monotonic()
    try:
        done = subprocess.run(command, input=text, capture_output=True, text=True, env=ENV, timeout=limit)
    except subprocess.TimeoutExpired:
        return None, limit
    return done.stdout, time.monotonic() - start


def run_tool(cli, numbers):
    """(output, seconds, peak memory in MB, status) of the tool. The peak comes from GNU time,
    which is small when it starts the tool: a process forked from this script would count the
    script's own memory as its peak."""
    text = "".join(f"{n}\n" for n in numbers)
    with tempfile.NamedTemporaryFile("r") as peak:
        start = time.monotonic()
        done = subprocess.run(["/usr/bin/time", "-f", "%M", "-o", peak.name, cli, "facteurs"], input=text,
                              capture_output=True, text=True, env=ENV)
        seconds = time.monotonic() - start
        kilobytes = peak.read().split()
    return done.stdout, seconds, int(kilobytes[-1]) / 1024 if kilobytes else float("nan"), done.returncode


def as_ours(line):
    return " x ".join(line.split(":")[1].split())


def factors_ok(n, line):
    parts = [int(p) for p in line.split(" x ")] if line and line[0].isdigit() else []
    product = 1
    for p in parts:
        product *= p
    return product == n and all(probable_prime(p) for p in parts)


def compare_batch(cli, name, numbers, quiet):
    ours, our_time, our_mb, status = run_tool(cli, numbers)
    gnu, gnu_time = timed(["factor"], "".join(f"{n}\n" for n in numbers))
    expected = [as_ours(line) for line in gnu.splitlines()]
    got = ours.splitlines()
    differences = sum(1 for a, b in zip(got, expected) if a != b) + abs(len(got) - len(expected))
    differences += status != 0
    if not quiet or differences:
        print(f"{name:38} {len(numbers):7} numbers  cli {our_time:8.2f} s  factor {gnu_time:8.2f} s  "
              f"ratio {our_time / gnu_time:5.2f}  cli peak {our_mb:6.1f} MB  {differences} differences")
    return differences


def compare_one(cli, name, n, gnu_limit, quiet):
    ours, our_time, our_mb, status = run_tool(cli, [n])
    gnu, gnu_time = timed(["factor"], f"{n}\n", gnu_limit)
    line = ours.strip()
    if gnu is None:
        differences = int(not factors_ok(n, line) or status != 0)
        theirs = f"> {gnu_limit:.0f} s (stopped)"
    else:
        differences = int(line != as_ours(gnu.strip()) or status != 0)
        theirs = f"{gnu_time:8.3f} s"
    if not quiet or differences:
        print(f"{name:38} {len(str(n)):3} figures  cli {our_time:8.3f} s  factor {theirs:>18}  "
              f"cli peak {our_mb:6.1f} MB  {'' if not differences else 'DIFFERS: ' + line}")
    return differences


def range_groups(first, size, count):
    return [(f"{first + k * size}..+{size - 1}", list(range(first + k * size, first + (k + 1) * size)))
            for k in range(count)]


def semiprime_groups(per_size, sizes, seed=20270104):
    rng = random.Random(seed)
    return [(f"two primes of {figures} figures", [prime_of(rng, figures) * prime_of(rng, figures)
                                                  for _ in range(per_size)]) for figures in sizes]


def quick_groups():
    return ([("past 2^64, first 3000", list(range(PAST_64, PAST_64 + 3000))),
             ("near 2^96, first 200", list(range(NEAR_96, NEAR_96 + 200)))],
            semiprime_groups(2, [10, 15]))


def run_groups(cli, groups, gnu_limit, quiet=False):
    batches, singles = groups
    failures = sum(compare_batch(cli, name, numbers, quiet) for name, numbers in batches)
    for name, numbers in singles:
        failures += sum(compare_one(cli, name, n, gnu_limit, quiet) for n in numbers)
    return failures


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("cli")
    parser.add_argument("--quick", action="store_true")
    parser.add_argument("--per-size", type=int, default=10)
    parser.add_argument("--gnu-limit", type=float, default=60)
    args = parser.parse_args()
    if args.quick:
        groups = quick_groups()
    else:
        groups = (range_groups(PAST_64, 100_000, 5) + range_groups(NEAR_96, 2_000, 11),
                  semiprime_groups(args.per_size, [10, 15, 20, 25, 30]))
    failures = run_groups(args.cli, groups, args.gnu_limit)
    print(f"all groups: {failures} differences")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
