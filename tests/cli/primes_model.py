# SPDX-License-Identifier: GPL-3.0-or-later
"""What the primes checks compare the tool with: a plain sieve and the primes file's exact text."""
import os

from cli_checks import ENV  # noqa: F401 (the checks take it from here too)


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


def read_file(path):
    """The file's bytes, or None when there is no regular file there."""
    if not os.path.isfile(path):
        return None
    with open(path, "rb") as f:
        return f.read()


def count_answer(limit, primes):
    """The tool's line for the primes <= limit among `primes` (a sieve reaching at least limit)."""
    below = [p for p in primes if p <= limit]
    if not below:
        return f"Aucun nombre premier jusqu'à {limit}.\n".encode()
    if len(below) == 1:
        return f"1 nombre premier : {below[-1]}\n".encode()
    return f"{len(below)} nombres premiers, le plus grand : {below[-1]}\n".encode()
