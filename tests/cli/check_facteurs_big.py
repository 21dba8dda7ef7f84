#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""marvolentix-cli facteurs past 2^64: the forms of the lines (--groupes, --exposants, probable
primes, what --temps leaves unfactored), the exit statuses, Ctrl+C and an expired --temps during
the quadratic sieve (no temporary file or folder left, no child left running), the stage shown on
a terminal, and a short comparison with GNU factor (compare_facteurs_big.py --quick).

Usage: check_facteurs_big.py MARVOLENTIX_CLI"""
import os
import pty
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import compare_facteurs_big as compare  # noqa: E402

ENV = dict(os.environ, LC_ALL="C", LANG="C")
P64 = 18_446_744_073_709_551_629          # the least prime past 2^64
Q64 = 36_893_488_147_419_103_363          # the least prime past 2^65
P20, Q20 = 10_000_000_000_000_000_051, 30_000_000_000_000_000_041
# Two primes of 31 and 32 figures: their product takes the sieve a few seconds.
P31, Q32 = 10 ** 30 + 57, 2 * 10 ** 31 + 47
M127 = (1 << 127) - 1

# (name, arguments, input lines, expected output lines, expected status)
FORMS = [
    ("two primes past 2^64", [], [P64 * Q64], [f"{P64} x {Q64}"], 0),
    ("powers written out", [], [P64 ** 2 * 4], [f"2 x 2 x {P64} x {P64}"], 0),
    ("--exposants", ["--exposants"], [P64 ** 2 * 4 * 3, 360], [f"2^2 x 3 x {P64}^2", "2^3 x 3^2 x 5"], 0),
    ("--groupes", ["--groupes"], [P64 * 3], ["3 x 18 446 744 073 709 551 629"], 0),
    ("--groupes --exposants", ["--groupes", "--exposants"], [1 << 70], ["2^70"], 0),
    ("a prime of 39 figures", [], [M127], [str(M127)], 0),
    ("leading zeros", [], ["000" + str(P64)], [str(P64)], 0),
    ("100 figures", ["--exposants"], [10 ** 99], ["2^99 x 5^99"], 0),
    ("101 figures", [], [10 ** 100], ["#Erreur Nbre !"], 1),
    ("beside 64-bit lines", [], [12, P64, "abc", 13], ["2 x 2 x 3", str(P64), "#Erreur Nbre !", "13"], 1),
    # The time is up before the proof or the split: the small factors are still divided out.
    ("--temps, a prime only probable", ["--temps", "0.000001"], [M127],
     [f"{M127} (premier probable)"], 0),
    ("--temps, what is left marked", ["--temps", "0,000001"], [6 * P20 * Q20],
     [f"2 x 3 x {P20 * Q20} (non décomposé, temps écoulé)"], 1),
    ("--temps long enough", ["--temps", "30"], [P20 * Q20], [f"{P20} x {Q20}"], 0),
]
USAGE = [["--temps", "0"], ["--temps", "-1"], ["--temps", "x"], ["--temps"]]

failures = 0


def check(ok, message):
    global failures
    if not ok:
        failures += 1
        print("FAIL:", message)


def run(cli, args, lines, env=ENV, timeout=120):
    text = "".join(f"{line}\n" for line in lines)
    return subprocess.run([cli, "facteurs"] + args, input=text, capture_output=True, text=True,
                          env=env, timeout=timeout)


def check_forms(cli):
    for name, args, lines, expected, status in FORMS:
        done = run(cli, args, lines)
        check(done.stdout.splitlines() == expected and done.returncode == status,
              f"{name}: {done.returncode} {done.stdout!r}, expected {status} {expected!r}")
    for args in USAGE:
        done = run(cli, args, [P64])
        check(done.returncode == 2 and "--temps" in done.stderr, f"{args}: {done.returncode} {done.stderr!r}")


def sieving(cli, tmp, args=()):
    """Starts the tool on a number that takes the sieve seconds, in its own session as a shell
    runs a job, and returns once the sieve's relations file exists in a private folder."""
    env = dict(ENV, TMPDIR=tmp)
    process = subprocess.Popen([cli, "facteurs", *args, str(P31 * Q32)], stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE, env=env, start_new_session=True)
    deadline = time.monotonic() + 60
    while time.monotonic() < deadline and process.poll() is None:
        found = [os.path.join(root, f) for root, _, files in os.walk(tmp) for f in files]
        if any(f.endswith("siqs.dat") for f in found):
            return process
        time.sleep(0.01)
    return process


def left_in(tmp):
    return sorted(os.path.relpath(os.path.join(root, name), tmp)
                  for root, dirs, files in os.walk(tmp) for name in dirs + files)


def no_child_left(process):
    # The sieve's child was in the tool's process group: nothing of the group is left running (a
    # dead child whose new parent has not yet reaped it runs no more).
    states = subprocess.run(["ps", "-o", "stat=", "-g", str(process.pid)], capture_output=True, text=True).stdout
    return all(state.startswith("Z") for state in states.split())


def check_interrupts(cli):
    # Ctrl+C on a terminal reaches the whole job; `kill -INT` only the tool.
    for name, to_group in (("Ctrl+C", True), ("kill -INT", False)):
        with tempfile.TemporaryDirectory() as tmp:
            process = sieving(cli, tmp)
            check(process.poll() is None and left_in(tmp), f"{name}: the sieve did not start: {left_in(tmp)}")
            start = time.monotonic()
            (os.killpg if to_group else os.kill)(process.pid, signal.SIGINT)
            process.wait(timeout=30)
            check(process.returncode == -signal.SIGINT, f"{name}: ended with {process.returncode}")
            check(time.monotonic() - start < 2, f"{name}: took {time.monotonic() - start:.1f} s to end")
            check(left_in(tmp) == [], f"{name}: left {left_in(tmp)}")
            check(no_child_left(process), f"{name}: a child is still running")
    # A tool killed outright (kill -9) cannot clean up, but its sieve ends with it: no child of
    # its group goes on sieving for nobody.
    with tempfile.TemporaryDirectory() as tmp:
        process = sieving(cli, tmp)
        os.kill(process.pid, signal.SIGKILL)
        process.wait(timeout=30)
        deadline = time.monotonic() + 1
        while time.monotonic() < deadline and not no_child_left(process):
            time.sleep(0.05)
        check(no_child_left(process), "kill -9: the sieve's child is still running")
    with tempfile.TemporaryDirectory() as tmp:
        start = time.monotonic()
        process = sieving(cli, tmp, ["--temps", "1"])
        out, _ = process.communicate(timeout=60)
        check(process.returncode == 1 and out.decode().endswith("(non décomposé, temps écoulé)\n"),
              f"--temps 1 during the sieve: {process.returncode} {out!r}")
        check(time.monotonic() - start < 5, f"--temps 1 took {time.monotonic() - start:.1f} s")
        check(left_in(tmp) == [] and no_child_left(process), f"--temps 1 left {left_in(tmp)}")


def check_stage_on_terminal(cli):
    master, slave = pty.openpty()
    with tempfile.TemporaryDirectory() as tmp:
        process = subprocess.Popen([cli, "facteurs", "--temps", "2.5", str(P31 * Q32)], stdout=subprocess.PIPE,
                                   stderr=slave, env=dict(ENV, TMPDIR=tmp))
        os.close(slave)
        shown = b""
        while True:
            try:
                piece = os.read(master, 4096)
            except OSError:
                break
            if not piece:
                break
            shown += piece
        process.wait(timeout=60)
        os.close(master)
    text = shown.decode("utf-8", "replace")
    check("Décomposition : " in text and ("crible quadratique" in text or "courbes elliptiques" in text)
          and " s" in text and "%" not in text, f"stage on a terminal: {text!r}")
    check(text.endswith("\r\033[K"), f"the stage line is not cleared at the end: {text[-40:]!r}")


def main():
    cli = sys.argv[1]
    check_forms(cli)
    check_interrupts(cli)
    check_stage_on_terminal(cli)
    global failures
    failures += compare.run_groups(cli, compare.quick_groups(), gnu_limit=60, quiet=True)
    print(f"{0 if failures else 1} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
