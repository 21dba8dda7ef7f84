#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""marvolentix-cli base beyond 64 bits: random whole numbers of up to 200 figures (and a few of
the 10 000 figures the tool takes) written into every base 2-36 with both alphabets and read back,
checked against Python's int(s, b); the reach's message one figure beyond.

    check_base_large.py CLI [--count N] [--seed S]
"""

import argparse
import os
import random
import subprocess
import sys

ENV = dict(os.environ, LC_ALL="C", LANG="C")
DIGITS_FIRST = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"
LETTERS_FIRST = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
REACH = 10000


def convert(cli, origin, destination, letters_first, lines):
    args = [cli, "base", "--de", str(origin), "--vers", str(destination)]
    if letters_first:
        args.append("--lettres-d-abord")
    done = subprocess.run(args, input="\n".join(lines).encode() + b"\n", capture_output=True, env=ENV,
                          timeout=600)
    return done.returncode, done.stdout.decode().split("\n")[:-1]


def to_python_digits(text, letters_first, base):
    """The digits as int(s, b) reads them: the letters-first alphabet mapped to Python's (base 10
    keeps its figures whatever the alphabet)."""
    if not letters_first or base == 10:
        return text
    return "".join(DIGITS_FIRST[LETTERS_FIRST.index(c)] for c in text)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("cli")
    parser.add_argument("--count", type=int, default=400)
    parser.add_argument("--seed", type=int, default=20270104)
    options = parser.parse_args()
    if hasattr(sys, "set_int_max_str_digits"):
        sys.set_int_max_str_digits(0)
    rng = random.Random(options.seed)
    numbers = [rng.randrange(10 ** rng.randint(1, 200)) for _ in range(options.count)]
    numbers += [2 ** 64 - 1, 2 ** 64, 10 ** 199, 0, 1]
    numbers += [rng.randrange(10 ** (REACH - 1), 10 ** REACH) for _ in range(3)]
    decimal = [str(n) for n in numbers]
    failures = 0
    for letters_first in (False, True):
        for base in range(2, 37):
            status, written = convert(options.cli, 10, base, letters_first, decimal)
            wrong = [(n, w) for n, w in zip(numbers, written)
                     if int(to_python_digits(w, letters_first, base), base) != n]
            if status != 0 or len(written) != len(numbers) or wrong:
                failures += 1
                print(f"10 -> {base} (letters first {letters_first}): status {status}, {wrong[:1]}")
                continue
            # Read back; the figures of the 10 000-figure numbers may pass the reach in a small base.
            readable = [w for w in written if len(w) <= REACH]
            status, back = convert(options.cli, base, 10, letters_first, readable)
            expected = [str(int(to_python_digits(w, letters_first, base), base)) for w in readable]
            if status != 0 or back != expected:
                failures += 1
                print(f"{base} -> 10 (letters first {letters_first}): status {status}")
    # One figure beyond the reach: the sentence that names it, status 1.
    status, out = convert(options.cli, 10, 16, False, ["9" * (REACH + 1)])
    if status != 1 or out != [f"Le nombre doit s'écrire avec au plus {REACH} chiffres dans sa base d'origine."]:
        failures += 1
        print(f"beyond the reach: {status} {out!r}")
    # Negative numbers in 64-bit two's complement, exact where a double would round them, and
    # the sentence below -2^63.
    negatives = [-5, -(2 ** 53) - 1, -(2 ** 63) + 1, -(2 ** 63)] + [-rng.randrange(2 ** 53, 2 ** 63) for _ in range(50)]
    for base in (2, 10, 16, 36):
        status, written = convert(options.cli, 10, base, False, [str(n) for n in negatives])
        wrong = [(n, w) for n, w in zip(negatives, written) if int(w, base) != 2 ** 64 + n]
        if status != 0 or len(written) != len(negatives) or wrong:
            failures += 1
            print(f"negatives 10 -> {base}: status {status}, {wrong[:1]}")
    below = "Un nombre négatif doit être au moins −9223372036854775808 (−2^63) : c'est le plus petit que le complément à deux sur 64 bits écrit."
    status, out = convert(options.cli, 10, 16, False, [str(-(2 ** 63) - 1), str(-(10 ** 30))])
    if status != 1 or out != [below, below]:
        failures += 1
        print(f"below -2^63: {status} {out!r}")
    print(f"{len(numbers)} numbers x 35 bases x 2 alphabets, both ways: {failures} failures")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
