#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The fixed cost of a small call of marvolentix-cli premiers beside primecount and primesieve
(primecount-bin, primesieve-bin): counts, ranks and listings at 10^6 and 10^9, and counts and
ranks at 999 999 999 999, in whole-process time. The commands of one group run in turn, round
after round, so that a change in the machine's load falls on all of them alike; the medians are
printed with the tool's own trivial command (base --de 10 --vers 2 5, mostly loading libraries),
once pinned to two cores (taskset -c 0,1) and once on all of them. The answers are checked equal
to the peers' first.

    compare_small_calls.py CLI [--rounds N]      (N = 30 by default)
"""

import argparse
import hashlib
import os
import statistics
import subprocess
import sys
import time

ENV = dict(os.environ, LC_ALL="C", LANG="C")


def run(command):
    return subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=ENV, check=True).stdout


def first_field(output):
    return output.split()[0]


def digest(output):
    return hashlib.sha256(output).hexdigest()


def groups(cli):
    """(what, our command, the peer's command, how the answers compare, the goal)"""
    near = "at most 5 ms above the trivial command"
    far = "at most 1.5x the peer"
    out = []
    for limit in (10**6, 10**9):
        # An even limit counts to the odd number after it; neither 10^6 + 1 nor 10^9 + 1 is prime.
        out.append((f"count 10^{len(str(limit)) - 1}", [cli, "premiers", str(limit)],
                    ["primecount", str(limit + 1)], first_field, near))
        out.append((f"rank 10^{len(str(limit)) - 1}", [cli, "premiers", "--rang", str(limit)],
                    ["primecount", "--nth-prime", str(limit)], first_field, near))
    for start in (1, 10**9):
        out.append((f"listing {start} .. {start} + 10^6", [cli, "premiers", "--liste", str(start), str(start + 10**6)],
                    ["primesieve", str(start), str(start + 10**6), "--print"], digest, near))
    out.append(("count 999 999 999 999", [cli, "premiers", "999999999999"],
                ["primecount", "999999999999"], first_field, far))
    out.append(("rank 37 607 912 018", [cli, "premiers", "--rang", "37607912018"],
                ["primecount", "--nth-prime", "37607912018"], first_field, far))
    return out


def timed(command):
    start = time.perf_counter()
    subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=ENV, check=True)
    return (time.perf_counter() - start) * 1000


def medians(commands, rounds):
    times = [[] for _ in commands]
    for _ in range(rounds):
        for i, command in enumerate(commands):
            times[i].append(timed(command))
    return [statistics.median(t) for t in times]


def check_answers(cli):
    for what, ours, theirs, compare, _ in groups(cli):
        if compare(run(ours)) != compare(run(theirs)):
            sys.exit(f"DIFFERENT answers: {what}: {' '.join(ours)} against {' '.join(theirs)}")
    print("answers equal to the peers' in every group")


def report(cli, rounds, pin, label):
    trivial = pin + [cli, "base", "--de", "10", "--vers", "2", "5"]
    print(f"\n{label} ({rounds} rounds, medians in ms)")
    print(f"{'':40} {'ours':>8} {'peer':>8} {'trivial':>8} {'ours/peer':>9} {'over trivial':>12}  goal")
    for what, ours, theirs, _, goal in groups(cli):
        mine, peer, base = medians([pin + ours, pin + theirs, trivial], rounds)
        met = mine - base <= 5 if goal.startswith("at most 5") else mine <= 1.5 * peer
        print(f"{what:40} {mine:8.2f} {peer:8.2f} {base:8.2f} {mine / peer:9.2f} {mine - base:12.2f}"
              f"  {goal}: {'met' if met else 'NOT MET'}")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("cli")
    parser.add_argument("--rounds", type=int, default=30)
    args = parser.parse_args()
    check_answers(args.cli)
    report(args.cli, args.rounds, ["taskset", "-c", "0,1"], "two cores (taskset -c 0,1)")
    report(args.cli, args.rounds, [], f"all {len(os.sched_getaffinity(0))} cores")


if __name__ == "__main__":
    main()
