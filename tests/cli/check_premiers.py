#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""marvolentix-cli premiers: the exact primes file text, reading it back, extending from it, the
"Nb Max" refusal and files that are never overwritten.

Usage: check_premiers.py MARVOLENTIX_CLI [LIMIT]   (LIMIT 100000000 writes the 5 761 455 primes)"""
import os
import subprocess
import sys
import tempfile

ENV = dict(os.environ, LC_ALL="C", LANG="C")


def primes_up_to(limit):
    sieve = bytearray([1]) * (limit + 1)
    sieve[0:2] = b"\0\0"
    for i in range(2, int(limit ** 0.5) + 1):
        if sieve[i]:
            sieve[i * i::i] = bytes(len(range(i * i, limit + 1, i)))
    return [i for i, flag in enumerate(sieve) if flag]


def expected_text(primes, per_line):
    lines = [f"Nombre de Nombres Premiers : {len(primes)}"]
    for i in range(0, len(primes), per_line):
        lines.append("\t".join(map(str, primes[i:i + per_line])))
    return ("\r\n".join(lines) + "\r\n").encode()


def run(cli, args):
    return subprocess.run([cli, "premiers"] + args, capture_output=True, env=ENV)


def main():
    cli = sys.argv[1]
    limit = int(sys.argv[2]) if len(sys.argv) > 2 else 1_000_000
    failures = []

    def check(condition, what):
        if not condition:
            failures.append(what)
            print("FAILED:", what)

    primes = primes_up_to(2 * limit + 1)
    first = [p for p in primes if p <= (limit | 1)]
    with tempfile.TemporaryDirectory() as work:
        path = os.path.join(work, "premiers.txt")
        done = run(cli, [str(limit), "--fichier", path])
        check(done.returncode == 0, f"first run status {done.returncode}: {done.stderr!r}")
        check(done.stdout.decode() == f"{len(first)} nombres premiers, le plus grand : {first[-1]}\n",
              f"first run line {done.stdout!r}")
        with open(path, "rb") as f:
            check(f.read() == expected_text(first, 10), "file text differs from the expected text")

        # Reading back is the identity: same limit, same file, same line.
        again = run(cli, [str(limit), "--fichier", path, "--par-ligne", "7"])
        check(again.returncode == 0 and again.stdout == done.stdout, f"reload {again.stdout!r} {again.stderr!r}")
        with open(path, "rb") as f:
            check(f.read() == expected_text(first, 7), "reloaded file rewritten with 7 per line differs")

        # A larger limit extends what the file holds.
        second = [p for p in primes if p <= ((2 * limit) | 1)]
        more = run(cli, [str(2 * limit), "--fichier", path])
        check(more.stdout.decode() == f"{len(second)} nombres premiers, le plus grand : {second[-1]}\n",
              f"extension line {more.stdout!r}")
        with open(path, "rb") as f:
            check(f.read() == expected_text(second, 10), "extended file differs")

        # Damaged file: the sound prefix is kept, the user is told, the file is repaired.
        with open(path, "wb") as f:
            f.write(b"Nombre de Nombres Premiers : 9\r\n2\t3\t5\t7\t11\t13\t15\t17\t19\r\n")
        damaged = run(cli, ["10", "--fichier", path])
        check(damaged.returncode == 1 and "erreur pendant la lecture" in damaged.stderr.decode(),
              f"damaged file {damaged.returncode} {damaged.stderr!r}")
        with open(path, "rb") as f:
            check(f.read() == expected_text([2, 3, 5, 7, 11, 13], 10), "damaged file not repaired")

        # Someone else's file is never overwritten.
        for content in (b"2\t3\t4\r\n", b"Liste de courses\r\npain\r\n"):
            with open(path, "wb") as f:
                f.write(content)
            foreign = run(cli, ["100", "--fichier", path])
            with open(path, "rb") as f:
                check(foreign.returncode == 1 and f.read() == content, f"foreign file {content!r} touched")

        # Above the largest limit: the "Nb Max" message, nothing written.
        os.remove(path)
        refused = run(cli, ["1000000000000", "--fichier", path])
        check(refused.returncode == 1 and refused.stderr.decode() == "Nb Max = 999999999999\n"
              and not os.path.exists(path), f"limit above maximum {refused.stderr!r}")

    print(f"premiers up to {limit}: {len(failures)} failures")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
