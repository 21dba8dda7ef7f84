#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""marvolentix-cli premiers under real address-space limits (ulimit -v) from 64 MB to 2 GB in steps
of 32 MB, as on machines of 16 and 64 cores (MARVO_CORES_FOR_TESTS): a count, a rank, a listing
and a save each end with status 0 and the right answer, or with status 1 and the program's own
"mémoire ... pleine"; never another status, a message of a library, a hang or a file neither old
nor whole. Prints, for each, the limits that gave 0 and those that gave 1.

Usage: check_premiers_threads.py MARVOLENTIX_CLI"""
import os
import resource
import signal
import subprocess
import sys
import tempfile

from cli_checks import run_premiers
from primes_model import ENV, expected_text, primes_up_to, read_file

LIMITS_MB = range(64, 2048 + 1, 32)
CORES = (16, 64)
# "La mémoire est pleine", "La mémoire réservée aux nombres premiers est pleine".
FULL = ("mémoire", "pleine")
# A listing long enough for the sieve's workers (a million bytes of sieve).
LIST_FROM, LIST_TO = 1_000_000_000, 1_030_000_000
SAVE_LIMIT = 30_000_000


def primes_between(low, high):
    """The primes of [low, high], by a segmented sieve."""
    sieve = bytearray([1]) * (high - low + 1)
    for p in primes_up_to(int(high ** 0.5) + 1):
        start = max(p * p, (low + p - 1) // p * p)
        sieve[start - low::p] = bytes(len(range(start - low, len(sieve), p)))
    return [low + i for i, flag in enumerate(sieve) if flag]


def limited(megabytes):
    def setup():
        for number in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP, signal.SIGPIPE):
            signal.signal(number, signal.SIG_DFL)
        resource.setrlimit(resource.RLIMIT_AS, (megabytes << 20, megabytes << 20))
    return setup


def run(cli, args, megabytes, cores):
    env = dict(ENV, MARVO_CORES_FOR_TESTS=str(cores))
    try:
        return run_premiers(cli, args, 300, env=env, preexec_fn=limited(megabytes))
    except subprocess.TimeoutExpired:
        return None


def main():
    cli = sys.argv[1]
    if os.environ.get("MARVO_CLI_SANITIZED"):
        print("address-space sweep skipped: the sanitizer's runtime needs more than any limit")
        return
    failures = []
    listing = "".join(f"{p}\n" for p in primes_between(LIST_FROM, LIST_TO)).encode()
    saved_primes = primes_up_to(SAVE_LIMIT + 1)  # the limit, even, counts as the odd number after it
    old = expected_text(saved_primes[:25], 10)
    whole = expected_text(saved_primes, 10)

    with tempfile.TemporaryDirectory() as work:
        path = os.path.join(work, "premiers.txt")

        def save(megabytes, cores):
            with open(path, "wb") as f:
                f.write(old)
            done = run(cli, [str(SAVE_LIMIT), "--fichier", path], megabytes, cores)
            text = read_file(path)
            left = sorted(n for n in os.listdir(work) if n != "premiers.txt")
            # Whole: the old file, or a sound file of the first primes (those found before the
            # memory ran out are kept), all of them when the tool says it is done.
            count = int(text.split(b"\r\n", 1)[0].split(b" : ")[1]) if text else -1
            sound = text == old or (0 <= count <= len(saved_primes) and text == expected_text(saved_primes[:count], 10))
            if done is not None and done.returncode == 0:
                sound = text == whole
            return done, sound and not left, f"file of {count} primes, left {left}"

        operations = {
            "compte": lambda m, c: (run(cli, ["999999999999"], m, c), "37607912018 nombres premiers, "
                                    "le plus grand : 999999999989\n".encode()),
            "rang": lambda m, c: (run(cli, ["--rang", "37607912018", "1000000"], m, c),
                                  b"999999999989\n15485863\n"),
            "liste": lambda m, c: (run(cli, ["--liste", str(LIST_FROM), str(LIST_TO)], m, c), listing),
            # Far counts and ranks, whose library allocates inside its parallel regions: at the
            # small limits where that memory runs out.
            "compte 10^15": lambda m, c: (run(cli, ["1000000000000000"], m, c), "29844570422669 nombres "
                                          "premiers, le plus grand : 999999999999989\n".encode()),
            "rang 10^12": lambda m, c: (run(cli, ["--rang", "1000000000000"], m, c), b"29996224275833\n"),
        }
        small_limits_only = {"compte 10^15", "rang 10^12"}
        figures = {}
        for cores in CORES:
            for name in list(operations) + ["sauvegarde"]:
                outcome = {0: [], 1: []}
                for megabytes in LIMITS_MB:
                    if name in small_limits_only and megabytes > 256:
                        continue
                    if name == "sauvegarde":
                        done, sound, state = save(megabytes, cores)
                        expected = None
                    else:
                        done, expected = operations[name](megabytes, cores)
                        sound, state = True, ""
                    what = f"{name}, {cores} cores, ulimit -v {megabytes << 10}"
                    if done is None:
                        failures.append(f"{what}: no end within 300 s")
                        continue
                    err = done.stderr.decode(errors="replace")
                    ok_status = done.returncode == 0 and (expected is None or done.stdout == expected) and err == ""
                    ok_full = done.returncode == 1 and all(w in err for w in FULL) and "libgomp" not in err and "terminate" not in err
                    if not (ok_status or ok_full) or not sound:
                        failures.append(f"{what}: status {done.returncode} {err.strip()!r} {state}")
                        continue
                    outcome[done.returncode].append(megabytes)
                    if done.returncode == 1:
                        figures.setdefault(name, set()).add(err.strip().replace("\n", " "))
                print(f"{name}, {cores} cores: status 0 at {ranges(outcome[0])} MB; status 1 at {ranges(outcome[1])} MB")
        for name, messages in figures.items():
            for message in sorted(messages):
                print(f"{name}: status 1 said {message!r}")
        for failure in failures:
            print("FAILED:", failure)
    print(f"premiers under address-space limits: {len(failures)} failures")
    sys.exit(1 if failures else 0)


def ranges(values):
    """64-96, 160: runs of the 32 MB steps."""
    if not values:
        return "none"
    runs, start, last = [], values[0], values[0]
    for v in values[1:]:
        if v != last + 32:
            runs.append((start, last))
            start = v
        last = v
    runs.append((start, last))
    return ", ".join(f"{a}" if a == b else f"{a}-{b}" for a, b in runs)


if __name__ == "__main__":
    main()
