#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks `marvolentix-cli lettres` against the reference model words_model.py.

    check_lettres.py [--seed N] [--count N] CLI     compares many inputs, line for line
    check_lettres.py --exit-codes CLI               checks the exit statuses 0, 1 and 2

Inputs go through standard input, one per line, with LC_ALL=C so that "." is the decimal
separator. Prints the first mismatches and exits with 1 when there is any.
"""

import argparse
import itertools
import os
import random
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import words_model  # noqa: E402

LANGUAGES = [(None, "fr"), ("fr", "fr"), ("ch-be", "ch be"), ("be", "be"), ("en", "en")]
NAME_SETS = [
    None,
    ("dollar", "dollars", "cent", "cents"),
    ("écu", "écus", "sou", "sous"),
    ("€", "€", "c", "c"),
    ("", "", "", ""),
    ("Œuf", "Œufs", "ï", "ÿ"),
]
# Names with their genders (--genres), beside the masculine sets above.
GENDERED_NAME_SETS = [
    (None, "f,f"),
    (("livre", "livres", "penny", "pence"), "f,m"),
    (("franc", "francs", "pièce", "pièces"), "m,f"),
]
# Hyphens everywhere, capital letter, 1990 spelling.
FLAG_SETS = [(False, False, False), (True, False, False), (False, True, False), (True, True, False),
             (False, False, True), (True, False, True)]
SHOWN_MISMATCHES = 10


def environment():
    env = dict(os.environ)
    env["LC_ALL"] = "C"
    env.pop("LANGUAGE", None)
    return env


def with_spaces(rng, text):
    """The text with spaces put in at random places (the program ignores them)."""
    out = []
    for c in text:
        if rng.random() < 0.2:
            out.append(" " * rng.randint(1, 2))
        out.append(c)
    if rng.random() < 0.3:
        out.append(" ")
    return "".join(out)


def boundary_inputs():
    fixed = ["0", "1", "2", "80", "100", "200", "1000", "1001", "0.01", "0.1", "0.5", "1.5",
             "21.21", "71.71", "80.8", "81.91", "81.81", "101.01", "181.61", "21021.31",
             "81081.41", "1000001.51", "21000000", "1001001001.01", "180080.8", "123.45", "1234.56", "0.999", "0.995", "0.994", "0.005",
             "0.015", "0.125", "0.375", "2.675", "1.005", "9.995", "99.999", "999.995",
             "999999999999", "999999999999.99", "999999999999.994", "999999999999.995",
             "1000000000000", "9999999999999", "1000000000000.5", "1e20", "1e300",
             "-0", "+0", "-0.0", "+5", ".5", "5.", "00012", "1e3", "2.5E-1", "1e-5", "12e1",
             "-1", "-0.001", "-5", "-999999999999", "-1e20",
             "", " ", "   ", "abc", "1.2.3", "1,5", "12a", "inf", "nan", "1e400", "0x10", "--1",
             "+-1", "-", ".", "e5", "1e", "#Erreur Nbre !", "1 000", " 1 000 000 ", "12 345.6",
             "1e4933", "-1e5000", "1e-5000", "0.0001e5000",
             "1\t0", "٣", "１２"]
    # A French comma where "." is the separator: one or two figures after it, else an error.
    commas = ["12,5", "0,05", "1234,56", ",5", "1,234", "1,234.56", "12,", "1,2,3"]
    powers = ["1" + "0" * k for k in range(0, 68)] + ["9" * k for k in range(60, 68)]
    millions = []
    for k in list(range(1, 20)) + [21, 71, 80, 81, 91, 99, 100, 101, 180, 200, 201, 999]:
        millions.append(str(k * 1_000_000))
        millions.append(str(k * 1_000_000_000))
    millions += ["1000000000", "2000000000", "1001000000", "1000001000", "1000000001",
                 "1500000000", "80000000", "80000000000", "200000000", "200000000000"]
    return fixed + commas + powers + millions


def random_inputs(rng, count):
    out = [str(n) for n in range(0, 1001)]
    for _ in range(count):
        figures = rng.randint(1, 12)
        whole = str(rng.randint(10 ** (figures - 1) if figures > 1 else 0, 10 ** figures - 1))
        decimals = rng.choice([0, 0, 1, 2, 2, 3])
        text = whole
        if decimals:
            text += "." + "".join(rng.choice("0123456789") for _ in range(decimals))
        kind = rng.random()
        if kind < 0.05:
            text = "-" + text
        elif kind < 0.08:
            # beyond the window's twelve figures, to the tool's reach and past it
            figures = rng.randint(13, 68)
            text = str(rng.randint(10 ** (figures - 1), 10 ** figures - 1))
        elif kind < 0.11:
            text = text[: rng.randint(0, len(text))] + rng.choice("x,;/é") + text[1:]
        elif kind < 0.14:
            # zeros in the middle groups, exact thousands, millions and milliards
            text = str(rng.randint(1, 999) * 10 ** rng.choice([3, 6, 9]) + rng.choice([0, 1, 80]))
        if rng.random() < 0.25:
            text = with_spaces(rng, text)
        out.append(text)
    return out


def run_cli(cli, arguments, inputs):
    completed = subprocess.run([cli, "lettres"] + arguments,
                               input="".join(i + "\n" for i in inputs).encode("utf-8"),
                               capture_output=True, env=environment(), timeout=120)
    return completed.returncode, completed.stdout.decode("utf-8").split("\n")[:-1], \
        completed.stderr.decode("utf-8", "replace")


def compare(cli, inputs):
    mismatches = 0
    runs = 0
    name_sets = [(names, None) for names in NAME_SETS] + GENDERED_NAME_SETS
    for (option, language), (names, genders), (hyphens, capital, rectified) in itertools.product(
            LANGUAGES, name_sets, FLAG_SETS):
        arguments = []
        if option:
            arguments += ["--langue", option]
        if names:
            arguments += ["--devises", ",".join(names)]
        feminine = (False, False)
        if genders:
            arguments += ["--genres", genders]
            feminine = tuple(gender == "f" for gender in genders.split(","))
        if hyphens:
            arguments.append("--traits-union")
        if capital:
            arguments.append("--majuscule")
        if rectified:
            arguments += ["--orthographe", "1990"]
        model_names = names or words_model.DEFAULT_NAMES
        expected = [words_model.words_text(i, language, model_names, hyphens, capital, feminine, rectified)
                    for i in inputs]
        expected_status = 1 if any(words_model.is_failure(e) for e in expected) else 0
        expected_lines = [e.replace("\n", "\\n") for e in expected]

        status, lines, errors = run_cli(cli, arguments, inputs)
        runs += 1
        label = "lettres " + " ".join(arguments)
        if status != expected_status:
            mismatches += 1
            print(f"[{label}] exit status {status}, expected {expected_status}; stderr: {errors}")
        if len(lines) != len(expected_lines):
            mismatches += 1
            print(f"[{label}] {len(lines)} lines, expected {len(expected_lines)}")
        for text, want, got in zip(inputs, expected_lines, lines):
            if want != got:
                mismatches += 1
                if mismatches <= SHOWN_MISMATCHES:
                    print(f"[{label}] input {text!r}\n  model: {want}\n  cli:   {got}")
    return runs, mismatches


def check_exit_codes(cli):
    cases = [
        (["12"], None, 0, "douze euros zéro centime\n"),
        (["--langue", "en", "1", "2.5"], None, 0, "one euro zero centime\ntwo euros fifty centimes\n"),
        (["abc"], None, 1, "#Erreur Nbre !\n"),
        (["12", "-3"], None, 1, "douze euros zéro centime\n"
                                "#Erreur Nbre !\\nVous devez entrer un nombre positif\u00a0!\n"),
        (["1" + "0" * 66], None, 1, words_model.SIZE_MESSAGE + "\n"),
        # Figures too many for any floating number are past the reach all the same.
        (["1" * 400], None, 1, words_model.SIZE_MESSAGE + "\n"),
        (["1000000000000"], None, 0, "un billion d'euros zéro centime\n"),
        (["--langue", "en", "2" + "0" * 63], None, 0, "two vigintillion euros zero centime\n"),
        # Cents rounded half up on the figures as written, as at a till, not on a double.
        (["1.005", "2.675", "0.015", "12.345"], None, 0,
         "un euro un centime\ndeux euros soixante-huit centimes\nzéro euro deux centimes\n"
         "douze euros trente-cinq centimes\n"),
        (["1,005", "2,675", "0,015", "0,994"], None, 0,
         "un euro un centime\ndeux euros soixante-huit centimes\nzéro euro deux centimes\n"
         "zéro euro quatre-vingt-dix-neuf centimes\n", "fr_FR.UTF-8"),
        ([], "1\n\n2\n", 0, "un euro zéro centime\n\ndeux euros zéro centime\n"),
        ([], "1\nx\n", 1, "un euro zéro centime\n#Erreur Nbre !\n"),
        (["--langue", "be", "80.81"], None, 0, "quatre-vingts euros quatre-vingt-un centimes\n"),
        (["--langue", "xx", "12"], None, 2, ""),
        (["--langue", "BE", "12"], None, 2, ""),
        (["--langue"], None, 2, ""),
        (["--devises", "a,b", "12"], None, 2, ""),
        (["--genres", "f,f", "21.01"], None, 0, "vingt et une euros une centime\n"),
        (["--genres=f,m", "--langue", "ch-be", "81"], None, 0, "huitante et une euros zéro centime\n"),
        (["--genres", "f", "12"], None, 2, ""),
        (["--genres", "f,x", "12"], None, 2, ""),
        (["--inconnue", "12"], None, 2, ""),
    ]
    failures = 0
    for arguments, stdin, want_status, want_out, *language in cases:
        env = environment()
        if language:
            env["LC_ALL"] = language[0]
        completed = subprocess.run([cli, "lettres"] + arguments,
                                   input=(stdin or "").encode("utf-8"), capture_output=True,
                                   env=env, timeout=60)
        out = completed.stdout.decode("utf-8")
        if completed.returncode != want_status or out != want_out:
            failures += 1
            print(f"lettres {' '.join(arguments)} (stdin {stdin!r}): status "
                  f"{completed.returncode} (expected {want_status}), stdout {out!r} "
                  f"(expected {want_out!r})")
        if want_status == 2 and not completed.stderr:
            failures += 1
            print(f"lettres {' '.join(arguments)}: usage error without a message on stderr")
    print(f"{len(cases)} exit-status cases, {failures} failures")
    return 1 if failures else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("cli")
    parser.add_argument("--exit-codes", action="store_true")
    parser.add_argument("--seed", type=int, default=20240611)
    parser.add_argument("--count", type=int, default=2500)
    args = parser.parse_args()
    if args.exit_codes:
        return check_exit_codes(args.cli)

    rng = random.Random(args.seed)
    inputs = boundary_inputs() + random_inputs(rng, args.count)
    runs, mismatches = compare(args.cli, inputs)
    print(f"{len(inputs)} inputs x {runs} option sets, {mismatches} mismatches (seed {args.seed})")
    return 1 if mismatches else 0


if __name__ == "__main__":
    sys.exit(main())
