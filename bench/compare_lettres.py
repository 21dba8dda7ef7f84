#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""marvolentix-cli lettres beside its peers: libnumbertext's `spellout` (libnumbertext-tools) in
its fr, fr-BE, fr-CH and en forms up to its reach (27 figures in French, 45 in English), and
num2words (python3-num2words, run with the system's /usr/bin/python3) beyond it. Hyphens and the
currency are put aside; the differences are counted by kind, with one example each, for a reader
to say who is right.

    compare_lettres.py CLI [--count N] [--seed S]
(N random numbers of each length; the figures in the notes used N = 20000.)
"""

import argparse
import collections
import os
import random
import re
import subprocess
import sys

SPELLOUT = "/usr/lib/libnumbertext/spellout"
ENV = dict(os.environ, LC_ALL="C", LANG="C")
# Our --langue, libnumbertext's form, num2words' form.
FORMS = [("fr", "fr", "fr"), ("ch-be", "fr-CH", "fr_CH"), ("be", "fr-BE", "fr_BE"), ("en", "en", "en")]
REACH = {"fr": 27, "fr-CH": 27, "fr-BE": 27, "en": 45}


def normal(text):
    text = text.replace("-", " ").replace(",", "").replace("d'euros", "").strip()
    text = re.sub(r" (euros?|de) z[ée]ro centimes?$", "", text)
    text = re.sub(r" euros?$", "", text)
    return " ".join(text.split())


def ours(cli, langue, numbers):
    done = subprocess.run([cli, "lettres", "--langue", langue], input="\n".join(numbers).encode() + b"\n",
                          capture_output=True, env=ENV, timeout=3600)
    return [normal(line) for line in done.stdout.decode().split("\n")[:-1]]


def spellout(form, numbers):
    out = []
    for start in range(0, len(numbers), 500):
        done = subprocess.run([SPELLOUT, "-l", form] + numbers[start:start + 500], capture_output=True,
                              timeout=3600)
        out += [normal(line) for line in done.stdout.decode().split("\n")[:-1]]
    return out


def num2words(form, numbers):
    script = ("import sys\nfrom num2words import num2words\n"
              "for line in sys.stdin:\n    print(num2words(int(line), lang=sys.argv[1]))\n")
    done = subprocess.run(["/usr/bin/python3", "-c", script, form], input="\n".join(numbers).encode() + b"\n",
                          capture_output=True, timeout=3600)
    return [normal(line) for line in done.stdout.decode().split("\n")[:-1]]


def kind(a, b):
    """A short name of where two texts part: the first differing words."""
    wa, wb = a.split(), b.split()
    i = 0
    while i < min(len(wa), len(wb)) and wa[i] == wb[i]:
        i += 1
    return " ".join(wa[i:i + 2]) + " / " + " ".join(wb[i:i + 2])


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("cli")
    parser.add_argument("--count", type=int, default=200)
    parser.add_argument("--seed", type=int, default=20270104)
    options = parser.parse_args()
    rng = random.Random(options.seed)
    have_spellout = os.path.exists(SPELLOUT)
    have_num2words = subprocess.run(["/usr/bin/python3", "-c", "import num2words"], capture_output=True).returncode == 0
    print(f"libnumbertext spellout: {have_spellout}; num2words: {have_num2words}")
    for langue, numbertext_form, num2words_form in FORMS:
        numbers = [str(rng.randrange(10 ** (length - 1), 10 ** length)) for length in range(1, 67)
                   for _ in range(options.count)]
        mine = ours(options.cli, langue, numbers)
        peers = []
        if have_spellout:
            within = [i for i, n in enumerate(numbers) if len(n) <= REACH[numbertext_form]]
            peers.append(("libnumbertext " + numbertext_form, within,
                          spellout(numbertext_form, [numbers[i] for i in within])))
        if have_num2words:
            beyond = [i for i, n in enumerate(numbers) if len(n) > REACH[numbertext_form]]
            peers.append(("num2words " + num2words_form, beyond,
                          num2words(num2words_form, [numbers[i] for i in beyond])))
        for name, indices, theirs in peers:
            kinds = collections.Counter()
            examples = {}
            for i, text in zip(indices, theirs):
                # The tool writes British English ("one hundred and five"); the peers American.
                if langue == "en":
                    text = " ".join(w for w in text.split() if w != "and")
                    mine_i = " ".join(w for w in mine[i].split() if w != "and")
                else:
                    mine_i = mine[i]
                if mine_i != text:
                    k = kind(mine_i, text)
                    kinds[k] += 1
                    examples.setdefault(k, numbers[i])
            equal = len(indices) - sum(kinds.values())
            print(f"{langue} against {name}: {equal}/{len(indices)} equal")
            for k, n in kinds.most_common(8):
                print(f"    {n:6d}  ours / theirs: {k}   e.g. {examples[k]}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
