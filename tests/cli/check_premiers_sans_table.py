#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""marvolentix-cli premiers without a file: the count and largest prime up to any limit, the
listing of the primes between two values (--liste) and the primes of given ranks (--rang), against
a plain sieve below 10^7 and known values up to 999 999 999 999; their exit statuses and errors.

Usage: check_premiers_sans_table.py MARVOLENTIX_CLI"""
import os
import subprocess
import sys

from cli_checks import Failures, run_premiers
from primes_model import ENV, count_answer, primes_up_to
SMALL = 10_000_000


def is_prime(n):
    """Miller-Rabin with the bases that decide every n < 3.3 * 10^24."""
    if n < 2:
        return False
    for p in (2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37, 41):
        if n % p == 0:
            return n == p
    d, s = n - 1, 0
    while d % 2 == 0:
        d, s = d // 2, s + 1
    for a in (2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37, 41):
        x = pow(a, d, n)
        if x in (1, n - 1):
            continue
        for _ in range(s - 1):
            x = x * x % n
            if x == n - 1:
                break
        else:
            return False
    return True


def run(cli, args, stdin=None):
    return run_premiers(cli, args, 120, input=stdin)


def main():
    cli = sys.argv[1]
    failures = Failures()
    check = failures.check

    small = primes_up_to(SMALL)

    # The count and the largest prime: pi(LIMITE) and the largest prime <= LIMITE, whatever the
    # window's table would hold (it starts with 2, 3, 5, 7 and ends on an odd number).
    def count_line(count, largest):
        return f"{count} nombres premiers, le plus grand : {largest}\n".encode()

    for limit in (0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 100, 65536, 65537, 1_000_000, SMALL - 1):
        done = run(cli, [str(limit)])
        check(done.returncode == 0 and done.stdout == count_answer(limit, small) and not done.stderr,
              f"premiers {limit}: {done.returncode} {done.stdout!r} {done.stderr!r}")
    for limit, count, largest in ((4_294_967_296, 203_280_221, 4_294_967_291),
                                  (4_294_967_290, 203_280_220, 4_294_967_279),
                                  (10_000_000_000, 455_052_511, 9_999_999_967),
                                  (999_999_999_988, 37_607_912_017, 999_999_999_961),
                                  (999_999_999_999, 37_607_912_018, 999_999_999_989)):
        done = run(cli, [str(limit)])
        check(done.returncode == 0 and done.stdout == count_line(count, largest),
              f"premiers {limit}: {done.stdout!r} {done.stderr!r}")

    # Listings below 10^7 against the sieve, across the tool's small-sieve bound and segments.
    for a, b in ((0, 0), (0, 1), (0, 2), (2, 3), (3, 3), (0, 1000), (65_000, 66_000),
                 (65_537, 65_600), (999_000, 3_100_000), (0, SMALL)):
        done = run(cli, ["--liste", str(a), str(b)])
        expected = "".join(f"{p}\n" for p in small if a <= p <= b).encode()
        check(done.returncode == 0 and done.stdout == expected and not done.stderr,
              f"--liste {a} {b}: {done.returncode} {len(done.stdout)} bytes {done.stderr!r}")

    # Listings far up: every line a prime, every prime of the range there.
    for a, b in ((4_294_966_296, 4_294_968_296), (304_599_507_537, 304_599_510_051),
                 (999_999_997_000, 999_999_999_999)):
        done = run(cli, ["--liste", str(a), str(b)])
        expected = "".join(f"{n}\n" for n in range(a, b + 1) if is_prime(n)).encode()
        check(done.returncode == 0 and done.stdout == expected, f"--liste {a} {b}: {done.stdout[-80:]!r}")

    # Ranks: operands or lines of standard input, one line each; a rank outside 1 to the count
    # up to 999 999 999 999 gives the error text and status 1.
    ranks = ["1", "2", "25", str(len(small)), "203280221", "203280222", "30000000000", "37607912018"]
    primes = ["2", "3", "97", str(small[-1]), "4294967291", "4294967311", "790645490053", "999999999989"]
    done = run(cli, ["--rang"] + ranks)
    check(done.returncode == 0 and done.stdout.decode().split("\n")[:-1] == primes,
          f"--rang: {done.returncode} {done.stdout!r}")
    piped = run(cli, ["--rang"], stdin=("\r\n".join(ranks) + "\n").encode())
    check(piped.returncode == 0 and piped.stdout == done.stdout, f"--rang from input: {piped.stdout!r}")
    for bad in ("x", "-3"):
        refused = run(cli, ["--rang", "5", bad])
        check(refused.returncode == 1 and refused.stdout == b"11\n#Erreur Nbre !\n",
              f"--rang {bad}: {refused.returncode} {refused.stdout!r}")
    # Outside the ranks, 1 to the library's last, a sentence that names them.
    reach = "Le rang doit aller de 1 à 216289611853439384 : c'est jusque-là que la recherche du n-ième nombre premier va.\n"
    for beyond in ("0", "000", "216289611853439385", "99999999999999999999999"):
        refused = run(cli, ["--rang", "5", beyond])
        check(refused.returncode == 1 and refused.stdout.decode() == "11\n" + reach,
              f"--rang {beyond}: {refused.returncode} {refused.stdout!r}")

    # The sieve is exact to 2^64 - 1: the last primes below 2^64 (as primesieve lists them), the
    # byte that stands for numbers past 2^64 too, and a range across 2^62.
    top = run(cli, ["--liste", "18446744073709551000", "18446744073709551615"])
    check(top.returncode == 0 and top.stdout.decode().split() == [
        "18446744073709551113", "18446744073709551163", "18446744073709551191", "18446744073709551253",
        "18446744073709551263", "18446744073709551293", "18446744073709551337", "18446744073709551359",
        "18446744073709551427", "18446744073709551437", "18446744073709551521", "18446744073709551533",
        "18446744073709551557"], f"--liste below 2^64: {top.returncode} {top.stdout!r}")
    across = run(cli, ["--liste", str(2 ** 62 - 300), str(2 ** 62 + 300)])
    check(across.returncode == 0 and across.stdout.decode().split() ==
          [str(n) for n in range(2 ** 62 - 300, 2 ** 62 + 301) if is_prime(n)],
          f"--liste across 2^62: {across.returncode} {across.stdout!r}")
    # Errors: past 2^64 - 1, a sentence that names the reach; usage errors with status 2.
    for past in (str(2 ** 64), "99999999999999999999999"):
        refused = run(cli, ["--liste", "5", past])
        check(refused.returncode == 1 and refused.stdout == b""
              and refused.stderr.decode() == "B doit être au plus 18446744073709551615 (2^64 − 1) : c'est jusque-là que le crible du programme va.\n",
              f"--liste above the maximum: {refused.returncode} {refused.stderr!r}")
    # A range whose start passes its end is empty, and said so (nothing listed, status 1).
    empty = run(cli, ["--liste", "100", "10"])
    check(empty.returncode == 1 and empty.stdout == b"" and
          empty.stderr == "L'intervalle de 100 à 10 est vide : A doit être au plus égal à B.\n".encode(),
          f"--liste 100 10: {empty.returncode} {empty.stderr!r}")
    for args, must in ((["--liste", "5"], "--liste"), (["--liste", "1", "2", "3"], "--liste"),
                       (["--liste", "a", "9"], "--liste"), (["--liste", "1", "9", "--fichier", "f"], "--fichier"),
                       (["--liste", "1", "9", "--rang"], "--rang"), (["--rang", "--par-ligne", "3", "1"], "--par-ligne")):
        refused = run(cli, args)
        err = refused.stderr.decode()
        check(refused.returncode == 2 and must in err and "--aide" in err and not refused.stdout,
              f"{args}: {refused.returncode} {err!r}")
    check(not os.path.exists("f"), "a file was written by --liste")

    # A listing whose reader goes away ends at once (status 1, said), not after the whole range.
    with subprocess.Popen(["bash", "-c", 'trap "" PIPE; "$0" premiers --liste 0 999999999999 | head -3',
                           cli], stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=ENV) as closed:
        out, err = closed.communicate(timeout=120)
        check(out == b"2\n3\n5\n", f"closed pipe: {out!r} {err!r}")

    print(f"premiers without a file: {len(failures)} failures")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
