#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""marvolentix-cli facteurs against GNU factor (coreutils) on random 12-digit numbers and hard cases,
against the committed sample of GNU factor's answers on 64-bit numbers (facteurs_sample.txt, checked
again with GNU factor when it is installed), plus its error texts and exit statuses.

Usage: check_facteurs.py MARVOLENTIX_CLI [COUNT]"""
import os
import random
import subprocess
import sys

HARD = [
    999_999_999_989,          # largest 12-digit prime
    999_983 * 999_983,        # square of the largest 6-digit prime
    999_979 * 999_983,        # the two largest 6-digit primes
    999_999_999_999, 1_000_003, 2, 3, 4, 1 << 39, 3 ** 25, 600_851_475_143,
    999_961 * 999_979, 100_000_000_003, 999_999_000_001, 10 ** 11 + 7,
]
ENV = dict(os.environ, LC_ALL="C", LANG="C")


def run(cli, args, stdin=None):
    return subprocess.run([cli] + args, input=stdin, capture_output=True, text=True, env=ENV)


def grouped(digits):
    out = ""
    while len(digits) > 3:
        out = " " + digits[-3:] + out
        digits = digits[:-3]
    return digits + out


def main():
    cli = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 10_000
    rng = random.Random(20240613)
    numbers = HARD + [rng.randrange(10 ** 11, 10 ** 12) for _ in range(count)]
    text = "".join(f"{n}\n" for n in numbers)

    ours = run(cli, ["facteurs"], text)
    if ours.returncode != 0:
        sys.exit(f"facteurs exited {ours.returncode}: {ours.stderr}")
    reference = subprocess.run(["factor"], input=text, capture_output=True, text=True, env=ENV, check=True)
    failures = 0
    for n, got, ref in zip(numbers, ours.stdout.splitlines(), reference.stdout.splitlines()):
        expected = " x ".join(ref.split(":")[1].split())
        if got != expected:
            failures += 1
            print(f"{n}: got {got!r}, factor says {expected!r}")
    if len(ours.stdout.splitlines()) != len(numbers):
        sys.exit("facteurs printed a wrong number of lines")

    grouped_run = run(cli, ["facteurs", "--groupes"] + [str(n) for n in HARD[:3]])
    for n, got, ref in zip(HARD[:3], grouped_run.stdout.splitlines(), reference.stdout.splitlines()):
        expected = " x ".join(grouped(f) for f in ref.split(":")[1].split())
        if got != expected:
            failures += 1
            print(f"--groupes {n}: got {got!r}, expected {expected!r}")

    # The committed sample: 64-bit numbers of every kind.
    sample_path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "facteurs_sample.txt")
    with open(sample_path, encoding="ascii") as sample_file:
        sample = [line.strip() for line in sample_file if line.strip() and not line.startswith("#")]
    sample_numbers = [int(line.split(":")[0]) for line in sample]
    sample_text = "".join(f"{n}\n" for n in sample_numbers)
    sample_run = run(cli, ["facteurs"], sample_text)
    if sample_run.returncode != 0 or len(sample_run.stdout.splitlines()) != len(sample):
        failures += 1
        print(f"sample: status {sample_run.returncode}, {len(sample_run.stdout.splitlines())} lines")
    for line, got in zip(sample, sample_run.stdout.splitlines()):
        expected = " x ".join(line.split(":")[1].split())
        if got != expected:
            failures += 1
            print(f"sample {line.split(':')[0]}: got {got!r}, sample says {expected!r}")
    gnu = subprocess.run(["factor"], input=sample_text, capture_output=True, text=True, env=ENV, check=True)
    if gnu.stdout.splitlines() != sample:
        failures += 1
        print("the sample differs from what GNU factor says now")

    # Errors: the window's error text, one line each, exit status 1. Figures alone are factored up
    # to 100 figures (check_facteurs_big.py); other forms only up to 2^53.
    bad = ["0", "-12", "1.5", "abc", "1" + "0" * 100, "-18446744073709551616", "1e19"]
    errors = run(cli, ["facteurs"] + bad)
    if errors.returncode != 1 or errors.stdout.splitlines() != ["#Erreur Nbre !"] * len(bad):
        failures += 1
        print(f"errors: status {errors.returncode}, output {errors.stdout!r}")
    mixed = run(cli, ["facteurs"], "12\n\n1 000 003\r\n18446744073709551615")
    if mixed.returncode != 0 or mixed.stdout != "2 x 2 x 3\n\n1000003\n3 x 5 x 17 x 257 x 641 x 65537 x 6700417\n":
        failures += 1
        print(f"standard input: status {mixed.returncode}, output {mixed.stdout!r}")

    print(f"{len(numbers)} numbers compared with factor, {failures} failures")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
