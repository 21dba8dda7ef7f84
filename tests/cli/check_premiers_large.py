#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""marvolentix-cli premiers beyond the table: counts at powers of ten and past 2^64 against the
`primecount` program, the largest prime by a deterministic Miller-Rabin test, ranks against
`primecount --nth-prime`, the reach's sentences, the stage shown on a terminal and Ctrl+C.

    check_premiers_large.py CLI [LARGEST_POWER]      (exit 77 without primecount)
"""

import os
import pty
import resource
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from cli_checks import ENV, Failures, run_premiers


def is_prime(n):
    """Miller-Rabin with the first 13 primes as bases: exact below 3.3 * 10^24."""
    if n < 2:
        return False
    bases = [2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37, 41]
    for p in bases:
        if n % p == 0:
            return n == p
    d, s = n - 1, 0
    while d % 2 == 0:
        d, s = d // 2, s + 1
    for a in bases:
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


def run(cli, args, **kwargs):
    return run_premiers(cli, args, 1200, **kwargs)


def main():
    cli = os.path.abspath(sys.argv[1])
    largest_power = int(sys.argv[2]) if len(sys.argv) > 2 else 14
    if shutil.which("primecount") is None:
        print("primecount not installed: skipped")
        sys.exit(77)
    failures = Failures()
    check = failures.check

    # 2^62 is the first limit past the sieve's bound (the count is pi(LIMITE) itself); the limits past
    # 2^64 take about a minute of every core, so only a larger LARGEST_POWER asks for them.
    limits = [10 ** k for k in range(12, largest_power + 1)] + [2 ** 62]
    if largest_power >= 19:
        limits += [2 ** 64, 2 ** 64 + 13, 10 ** 19 + 7]
    for limit in limits:
        count = int(subprocess.run(["primecount", str(limit)], capture_output=True, timeout=1200).stdout)
        largest = limit
        while not is_prime(largest):
            largest -= 1
        done = run(cli, [str(limit)])
        check(done.returncode == 0 and done.stdout.decode() == f"{count} nombres premiers, le plus grand : {largest}\n",
              f"premiers {limit}: {done.returncode} {done.stdout!r} (primecount {count}, {largest})")

    ranks = [1, 37607912018, 37607912019, 10 ** 13]
    done = run(cli, ["--rang"] + [str(r) for r in ranks])
    expected = [subprocess.run(["primecount", "-n", str(r)], capture_output=True, timeout=600).stdout.decode().strip()
                for r in ranks]
    check(done.returncode == 0 and done.stdout.decode().split("\n")[:-1] == expected, f"ranks {done.stdout!r}")

    # Beyond each reach, a sentence that names it.
    beyond = run(cli, [str(10 ** 31 + 1)])
    check(beyond.returncode == 1 and "10000000000000000000000000000000 (10^31)" in beyond.stderr.decode(),
          f"count beyond 10^31 {beyond.returncode} {beyond.stderr!r}")
    beyond = run(cli, ["--rang", "216289611853439385", str(10 ** 40)])
    check(beyond.returncode == 1 and beyond.stdout.decode().count("de 1 à 216289611853439384") == 2,
          f"rank beyond the reach {beyond.stdout!r}")

    # A count whose tables need more than the room is refused at once, with what it needs and how
    # far counts go there: under an address-space limit, and past the machine's memory without one
    # (10^29 and 10^31 need more than 100 GB), rather than swapping for hours or ending the process.
    def limited(megabytes):
        return lambda: resource.setrlimit(resource.RLIMIT_AS, (megabytes << 20, megabytes << 20))

    for limit, megabytes, where in ((10 ** 22, 400, "ulimit -v"), (10 ** 21, 160, "ulimit -v"),
                                    (10 ** 29, None, "de cette machine"), (10 ** 31, None, "de cette machine")):
        if megabytes is not None and os.environ.get("MARVO_CLI_SANITIZED"):
            print(f"premiers {limit} under {megabytes} MB: skipped, the sanitizer's runtime needs more")
            continue
        if megabytes is None and os.sysconf("SC_PHYS_PAGES") * os.sysconf("SC_PAGE_SIZE") > 100 << 30:
            print(f"premiers {limit} without a limit: skipped, this machine has more than 100 GB")
            continue
        started = time.monotonic()
        refused = subprocess.run([cli, "premiers", str(limit)], capture_output=True, env=ENV, timeout=60,
                                 preexec_fn=limited(megabytes) if megabytes else None)
        err = refused.stderr.decode()
        check(refused.returncode == 1 and refused.stdout == b"" and f"compter jusqu'à {limit} " in err.lower()
              and where in err and "le comptage y va jusqu'à environ 10^" in err and time.monotonic() - started < 10,
              f"premiers {limit} beyond the room: {refused.returncode} {refused.stdout!r} {err!r}")

    # On a terminal, a count that lasts shows its stage and the time spent; Ctrl+C ends it at once.
    with tempfile.TemporaryDirectory() as work:
        master, slave = pty.openpty()
        process = subprocess.Popen([cli, "premiers", str(10 ** 23)], stdout=subprocess.PIPE, stderr=slave,
                                   env=ENV, cwd=work)
        os.close(slave)
        seen = b""
        deadline = time.monotonic() + 30
        while b"(1 s)" not in seen and time.monotonic() < deadline and process.poll() is None:
            try:
                seen += os.read(master, 1024)
            except OSError:
                break
        check("Comptage des nombres premiers jusqu'à 100000000000000000000000… (1 s)" in seen.decode(errors="replace"),
              f"stage on the terminal {seen!r}")
        interrupted = time.monotonic()
        process.send_signal(signal.SIGINT)
        status = process.wait(timeout=30)
        took = time.monotonic() - interrupted
        os.close(master)
        check(status == -signal.SIGINT and took < 2 and os.listdir(work) == [],
              f"Ctrl+C: status {status} after {took:.1f} s, left {os.listdir(work)}")

    print(f"premiers beyond the table: {len(failures)} failures")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
