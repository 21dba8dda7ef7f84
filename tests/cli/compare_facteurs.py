#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""marvolentix-cli facteurs against GNU factor (coreutils) on the whole 64-bit range, line for line:
100 000 random numbers, the million numbers just below 2^64, products of two primes near 2^32,
squares and cubes of primes, the largest prime below 2^64, Carmichael numbers and strong
pseudoprimes. Takes a few minutes.

    compare_facteurs.py CLI [--random N] [--top N] [--hard N]
    compare_facteurs.py --write-sample FILE     writes the committed sample with GNU factor"""
import argparse
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import facteurs_cases as cases  # noqa: E402

ENV = dict(os.environ, LC_ALL="C", LANG="C")


def gnu_factor(numbers):
    """GNU factor's lines for the numbers, as 'n: p q r'."""
    text = "".join(f"{n}\n" for n in numbers)
    done = subprocess.run(["factor"], input=text, capture_output=True, text=True, env=ENV, check=True)
    return done.stdout.splitlines()


def as_ours(line):
    """A line of GNU factor written as marvolentix-cli writes it: 'p x q x r'."""
    return " x ".join(line.split(":")[1].split())


def compare(cli, name, numbers):
    text = "".join(f"{n}\n" for n in numbers)
    start = time.monotonic()
    ours = subprocess.run([cli, "facteurs"], input=text, capture_output=True, text=True, env=ENV)
    elapsed = time.monotonic() - start
    reference = gnu_factor(numbers)
    failures = 0
    lines = ours.stdout.splitlines()
    if ours.returncode != 0 or len(lines) != len(numbers):
        print(f"{name}: status {ours.returncode}, {len(lines)} lines for {len(numbers)} numbers")
        failures += 1
    for n, got, ref in zip(numbers, lines, reference):
        if got != as_ours(ref):
            failures += 1
            if failures <= 10:
                print(f"{name}: {n}: got {got!r}, factor says {as_ours(ref)!r}")
    print(f"{name}: {len(numbers)} numbers, {failures} differences ({elapsed:.1f} s)")
    return failures


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("cli", nargs="?")
    parser.add_argument("--random", type=int, default=100_000)
    parser.add_argument("--top", type=int, default=1_000_000)
    parser.add_argument("--hard", type=int, default=2_000)
    parser.add_argument("--seed", type=int, default=20261214)
    parser.add_argument("--write-sample")
    args = parser.parse_args()

    if args.write_sample:
        numbers = cases.sample()
        with open(args.write_sample, "w", encoding="ascii") as out:
            out.write("# GNU factor's answers for the numbers of tests/cli/facteurs_cases.py sample();\n"
                      "# written by compare_facteurs.py --write-sample.\n")
            out.writelines(line + "\n" for line in gnu_factor(numbers))
        print(f"{len(numbers)} numbers written to {args.write_sample}")
        return 0
    if not args.cli:
        parser.error("the path of marvolentix-cli is needed")

    import random
    rng = random.Random(args.seed)
    groups = [
        ("special", cases.special()),
        ("random 64-bit", cases.random_64(rng, args.random)),
        ("just below 2^64", list(range(cases.MAX64 - args.top + 1, cases.MAX64 + 1))),
        ("two primes near 2^32", cases.two_primes_near_2_32(rng, args.hard)),
        ("squares and cubes of primes", cases.prime_powers(rng, args.hard // 2)),
    ]
    failures = sum(compare(args.cli, name, [n for n in numbers if 2 <= n <= cases.MAX64])
                   for name, numbers in groups)
    print(f"all groups: {failures} differences")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
