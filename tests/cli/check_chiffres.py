#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks `marvolentix-cli chiffres`: the figures of what `lettres` writes, in every usage; the
locale's decimal separator; --verifier's lines and exit statuses; a word that is no number named.

    check_chiffres.py CLI
"""

import os
import random
import subprocess
import sys

FAILURES = []


def run(cli, args, stdin=None, lang="C.UTF-8"):
    env = dict(os.environ, LC_ALL=lang)
    env.pop("LANGUAGE", None)
    done = subprocess.run([cli, *args], input=stdin, capture_output=True, text=True, env=env)
    return done.returncode, done.stdout.splitlines(), done.stderr


def expect(what, got, wanted):
    if got != wanted:
        FAILURES.append(f"{what}: got {got!r}, wanted {wanted!r}")


def round_trip(cli):
    """Amounts written by `lettres` in each usage come back as their figures through stdin."""
    rng = random.Random(40)
    amounts = []
    for _ in range(3000):
        whole = rng.randrange(10 ** rng.randint(1, 12))
        cents = rng.randrange(100)
        amounts.append((whole, cents))
    numbers = "".join(f"{w}.{c:02d}\n" for w, c in amounts)
    wanted = [str(w) if c == 0 else f"{w}.{c:02d}" for w, c in amounts]
    for usage in ([], ["--langue", "ch-be"], ["--langue", "be", "--traits-union"], ["--langue", "en"],
                  ["--orthographe", "1990", "--majuscule"]):
        status, words, _ = run(cli, ["lettres", *usage], numbers)
        expect(f"lettres {usage} status", status, 0)
        status, figures, _ = run(cli, ["chiffres"], "\n".join(words) + "\n")
        expect(f"chiffres after lettres {usage} status", status, 0)
        misses = [(n, f) for n, f in zip(wanted, figures) if n != f]
        expect(f"chiffres after lettres {usage} misses", misses[:3], [])
        verify = ["--verifier", *[a for a in usage if a not in ("--majuscule",)]]
        status, lines, _ = run(cli, ["chiffres", *verify], "\n".join(words[:300]) + "\n")
        expect(f"chiffres {verify} on the writer's own words status", status, 0)
        expect(f"chiffres {verify} lines", len(lines), 300)


def figures_and_rules(cli):
    expect("two decimals with cents, locale separator",
           run(cli, ["chiffres", "mille neuf cent quatre-vingt-quatre euros douze centimes", "soixante-dix-sept"],
               lang="fr_FR.UTF-8" if has_french_locale() else "C.UTF-8")[1],
           ["1984,12", "77"] if has_french_locale() else ["1984.12", "77"])
    status, lines, _ = run(cli, ["chiffres", "--verifier", "quatre-vingt euros"])
    expect("a slip: status", status, 1)
    expect("a slip: lines", lines,
           ["80", "«\u00a0quatre-vingt\u00a0» → «\u00a0quatre-vingts\u00a0»\u00a0: vingt prend un s quand il termine le nombre [vingt_pluriel]"])
    status, lines, _ = run(cli, ["chiffres", "trois milles euros"])
    expect("without --verifier a slip is only read", (status, lines), (0, ["3000"]))
    # Right in the 1990 spelling: correct when no usage is asked, a difference in the traditional one.
    expect("1990 spelling, no usage asked", run(cli, ["chiffres", "--verifier", "vingt-et-un euros"])[:2], (0, ["21"]))
    status, lines, _ = run(cli, ["chiffres", "--verifier", "--langue", "fr", "vingt-et-un euros"])
    expect("1990 spelling where fr is asked", (status, lines[1:]),
           (1, ["«\u00a0vingt-et-un\u00a0» → «\u00a0vingt et un\u00a0»\u00a0: orthographe de 1990, en orthographe traditionnelle "
                "«\u00a0vingt et un\u00a0» [orthographe_1990]"]))
    expect("1990 asked", run(cli, ["chiffres", "--verifier", "--orthographe", "1990", "vingt-et-un"])[:2], (0, ["21"]))
    status, lines, _ = run(cli, ["chiffres", "--verifier", "--langue", "fr", "septante"])
    expect("septante in France", (status, lines[-1].endswith("[dizaines_belges]")), (1, True))
    expect("septante in Belgium", run(cli, ["chiffres", "--verifier", "--langue", "be", "septante"])[:2], (0, ["70"]))


def refusals(cli):
    status, lines, _ = run(cli, ["chiffres", "vingt pommes", "vingt euros"])
    expect("a word that is no number", (status, lines),
           (1, ["«\u00a0pommes\u00a0» n'est pas un nombre écrit en lettres.", "20"]))
    status, _, err = run(cli, ["chiffres", "--orthographe", "1992", "vingt"])
    expect("a bad --orthographe is a usage error", status, 2)
    status, _, err = run(cli, ["chiffres", "--langue", "de", "vingt"])
    expect("a bad --langue is a usage error", status, 2)


def has_french_locale():
    return subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.lower().count("fr_fr.utf8") > 0


def main():
    cli = sys.argv[1]
    round_trip(cli)
    figures_and_rules(cli)
    refusals(cli)
    for failure in FAILURES:
        print(failure)
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
