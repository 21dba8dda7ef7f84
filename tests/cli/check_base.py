#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks `marvolentix-cli base` against bases_model.py on thousands of inputs.

Usage: check_base.py PATH_TO_MARVOLENTIX_CLI [SEED]
Each group of inputs goes through one run of the tool on standard input; every output line and
the exit status are compared with the model. Prints the first mismatches; exits 1 on any.
"""

import os
import random
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bases_model as model  # noqa: E402

MAX_SHOWN = 20
INVALID = list("!#$%&*/:;<=>?@[]^_`{|}~,.+-\t") + ["é", "€", "ß", "١", "Ｆ"]


def random_value(rng):
    choice = rng.random()
    if choice < 0.1:
        return rng.choice([0, 1, 2**32 - 1, 2**32, 2**53, 2**53 + 1, 2**63 - 1, 2**63,
                           2**64 - 2, 2**64 - 1, 999999999999, 10**12])
    bits = rng.randint(1, 64)
    return rng.getrandbits(bits)


def vary_case(rng, text):
    mode = rng.random()
    if mode < 0.3:
        return text.lower()
    if mode < 0.5:
        return "".join(c.lower() if rng.random() < 0.5 else c for c in text)
    return text


def spaced(rng, text):
    """Spaces anywhere: the tool removes them before converting."""
    if not text or rng.random() < 0.8:
        return text
    i = rng.randint(0, len(text))
    return text[:i] + " " * rng.randint(1, 2) + text[i:]


def decimal_inputs(rng):
    """Base 10 texts beyond plain figures."""
    yield ""
    yield " "
    for text in ["12.9", "-5", "1e3", "1E3", "+7", "-0", "-0.5", ".5", "5.", "-.5", "1e", "e3",
                 "1e400", "-1e300", "1e300", "-1e20", "1.5e-3", "12,9", "1,000", "0x10", "inf",
                 "nan", "--5", "+-5", "1.2.3", "18446744073709551616.0", "-18446744073709551615",
                 "1.8446744073709551615e19", "9007199254740993.0", "١٢", "12 34", "1e4933",
                 "-1e5000", "1e-5000"]:
        yield text
    for _ in range(150):
        kind = rng.randrange(8)
        v = random_value(rng)
        if kind == 0:
            yield str(v)
        elif kind == 1:  # 20 figures or more
            yield str(rng.randint(10**19, 10**rng.randint(20, 40)))
        elif kind == 2:
            yield "0" * rng.randint(1, 30) + str(v)
        elif kind == 3:
            yield "%d.%d" % (v, rng.randint(0, 999))
        elif kind == 4:
            yield "-%d" % v
        elif kind == 5:
            yield "%de%d" % (rng.randint(0, 999), rng.randint(0, 25))
        elif kind == 6:
            yield "-%d.%de%d" % (rng.randint(0, 99), rng.randint(0, 99), rng.randint(0, 30))
        else:
            s = str(v)
            i = rng.randint(0, len(s))
            yield s[:i] + rng.choice(INVALID + ["A", "f", "z"]) + s[i:]


def base_inputs(rng, base, letters_first):
    """Texts in a base other than 10: valid, lower case, too long, invalid."""
    yield ""
    digits = model.alphabet(letters_first)[:base]
    for _ in range(120):
        kind = rng.randrange(6)
        text = model.write_in_base(random_value(rng), base, letters_first)
        if kind <= 2:
            yield vary_case(rng, text)
        elif kind == 3:  # beyond 2^64 - 1
            yield "".join(rng.choice(digits) for _ in range(rng.randint(10, 80)))
        elif kind == 4:  # a character outside the base
            outside = model.alphabet(letters_first)[base:] if base < 36 else ""
            bad = rng.choice(INVALID + list(outside) + [outside.lower()[:1] or "!"])
            i = rng.randint(0, len(text))
            yield text[:i] + bad + text[i:]
        else:
            yield "0" * rng.randint(1, 40) + text


def run(cli, origin, destination, letters_first, groups, inputs, env):
    args = [cli, "base", "--de", str(origin), "--vers", str(destination)]
    if letters_first:
        args.append("--lettres-d-abord")
    if groups:
        args.append("--groupes")
    data = "".join(text + "\n" for text in inputs).encode("utf-8")
    done = subprocess.run(args, input=data, capture_output=True, env=env, timeout=120)
    return done.returncode, done.stdout.decode("utf-8").split("\n")[:-1], done.stderr


class Checker:
    def __init__(self, cli):
        self.cli = cli
        self.mismatches = []
        self.lines = 0
        self.env = dict(os.environ, LC_ALL="C")

    def check(self, origin, destination, letters_first, groups, inputs, decimal=".", env=None):
        inputs = list(inputs)
        code, got, _ = run(self.cli, origin, destination, letters_first, groups, inputs,
                           env or self.env)
        label = "--de %s --vers %s%s%s" % (origin, destination,
                                           " --lettres-d-abord" if letters_first else "",
                                           " --groupes" if groups else "")
        expected = [model.cli_line(text, origin, destination, letters_first, groups, decimal)
                    for text in inputs]
        self.lines += len(inputs)
        if len(got) != len(inputs):
            self.mismatches.append("%s: %d lines for %d inputs" % (label, len(got), len(inputs)))
        for text, line, (want, _) in zip(inputs, got, expected):
            if line != want:
                self.mismatches.append("%s: %r gave %r, expected %r" % (label, text, line, want))
        want_code = 1 if any(failed for _, failed in expected) else 0
        if code != want_code:
            self.mismatches.append("%s: exit status %d, expected %d" % (label, code, want_code))

    def check_usage(self, args):
        done = subprocess.run([self.cli, "base"] + args, input=b"5\n", capture_output=True,
                              env=self.env, timeout=60)
        if done.returncode != 2 or done.stdout or not done.stderr:
            self.mismatches.append("usage %r: exit %d, stdout %r" % (args, done.returncode,
                                                                       done.stdout))


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    seed = int(sys.argv[2]) if len(sys.argv) > 2 else 20240611
    rng = random.Random(seed)
    checker = Checker(sys.argv[1])

    # Every origin base, both alphabets, random destinations, with and without grouping.
    for origin in range(2, 37):
        for letters_first in (False, True):
            destination = rng.choice([2, 8, 10, 16, 36, rng.randint(2, 36)])
            inputs = list(decimal_inputs(rng) if origin == 10 else
                          base_inputs(rng, origin, letters_first))
            rng.shuffle(inputs)
            inputs = [spaced(rng, text) for text in inputs]
            checker.check(origin, destination, letters_first, rng.random() < 0.4, inputs)

    # Decimal to every base and back, boundary values included.
    for destination in range(2, 37):
        letters_first = rng.random() < 0.5
        values = [0, 1, 2**32, 2**63, 2**64 - 1] + [random_value(rng) for _ in range(40)]
        checker.check(10, destination, letters_first, destination % 3 == 0,
                      [str(v) for v in values])
        checker.check(destination, 10, letters_first, False,
                      [vary_case(rng, model.write_in_base(v, destination, letters_first))
                       for v in values])

    # Unusable bases win over everything, and leave the exit status at 1.
    for origin, destination in [(1, 10), (37, 10), (0, 16), (-3, 2), (10, 1), (10, 37),
                                (16, -3), (100000, 10), (10, -100000),
                                (10**25, 10), (10, -10**25)]:
        checker.check(origin, destination, False, True, ["255", "", "zz!", "-5"])

    # Only successes: exit status 0.
    checker.check(10, 16, False, True, ["255", "0", "18446744073709551615"])
    # Beyond 2^64 - 1, whatever the base, an error rather than the largest value.
    checker.check(10, 16, False, False, ["18446744073709551616", "99999999999999999999999", "1e20",
                                         "000018446744073709551615"])
    checker.check(16, 10, False, False, ["10000000000000000", "FFFFFFFFFFFFFFFF", "00FFFFFFFFFFFFFFFF"])
    checker.check(2, 10, True, False, ["B" * 65, "B" * 64, "A" * 10 + "B" * 64])
    # Where the separator is ".", a comma followed by one or two figures is one too.
    checker.check(10, 10, False, False, ["12,5", "0,05", "1234,56", "1,234", "1,234.56", "12,"])
    checker.check(16, 10, True, False, ["PP", "pp", ""])

    # The locale of the environment decides the decimal separator.
    french = dict(os.environ, LC_ALL="fr_FR.UTF-8")
    checker.check(10, 10, False, False, ["12,9", "12.9", "-5", "1,5e3", "1 000", "255"],
                  decimal=",", env=french)

    for args in [[], ["--de", "10"], ["--vers", "2"], ["--de", "x", "--vers", "2"],
                 ["--de", "10", "--vers", "2.5"], ["--de", "1x", "--vers", "2"], ["--de", "10", "--vers", "2", "--inconnue"],
                 ["--de", "10", "--vers"]]:
        checker.check_usage(args)

    for line in checker.mismatches[:MAX_SHOWN]:
        print(line)
    print("%d lines checked, %d mismatches" % (checker.lines, len(checker.mismatches)))
    sys.exit(1 if checker.mismatches else 0)


if __name__ == "__main__":
    main()
