#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""marvolentix-cli premiers (and facteurs) as an ordinary user who may create only a few more tasks (ulimit -u,
RLIMIT_NPROC: none, one, two, up to sixteen), as on machines of 16 and 64 cores
(MARVO_CORES_FOR_TESTS): a count, a rank, a listing and a save each end with status 0 and the
right answer, or status 1 with the program's own message; never a message of a library (libgomp's
"Thread creation failed"), another status, a hang or a file neither old nor whole.

Usage: check_premiers_tasks.py MARVOLENTIX_CLI"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile

from primes_model import ENV, expected_text, primes_up_to, read_file
from task_limits import give_to_user, tasks_left

TASKS_LEFT = (0, 1, 2, 4, 8, 16)
CORES = (16, 64)
FOREIGN = ("libgomp", "terminate", "Resource temporarily", "std::")
SAVE_LIMIT = 3_000_000


def main():
    cli = sys.argv[1]
    saved = primes_up_to(SAVE_LIMIT + 1)
    old, whole = expected_text(saved[:25], 10), expected_text(saved, 10)
    failures = []
    with tempfile.TemporaryDirectory() as work:
        os.chmod(work, 0o755)
        # The user the run becomes may not reach the build folder: a copy of the tool beside.
        reachable = os.path.join(work, "marvolentix-cli")
        shutil.copy2(cli, reachable)
        folder = os.path.join(work, "fichiers")
        os.mkdir(folder)
        give_to_user([folder])
        path = os.path.join(folder, "premiers.txt")
        operations = {
            "compte": (["premiers", "999999999999"], "37607912018 nombres premiers, le plus grand : 999999999989\n".encode()),
            "rang": (["premiers", "--rang", "37607912018", "1000000"], b"999999999989\n15485863\n"),
            "liste": (["premiers", "--liste", "1000000000", "1000000100"], b"1000000007\n1000000009\n1000000021\n"
                      b"1000000033\n1000000087\n1000000093\n1000000097\n"),
            "sauvegarde": (["premiers", str(SAVE_LIMIT), "--fichier", path], None),
            # Its sieve runs in a process of its own: without one, the true cause is said.
            "facteurs": (["facteurs", "604391025795361445013240465331"], b"631701701925103 x 956766499050877\n"),
        }
        for cores in CORES:
            for name, (args, expected) in operations.items():
                outcome = {}
                for left in TASKS_LEFT:
                    if expected is None:
                        with open(path, "wb") as f:
                            f.write(old)
                        give_to_user([folder])
                    what = f"{name}, {cores} cores, {left} tasks left"

                    def setup(left=left):
                        for number in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP, signal.SIGPIPE):
                            signal.signal(number, signal.SIG_DFL)
                        tasks_left(left)
                    try:
                        done = subprocess.run([reachable] + args, capture_output=True, timeout=300,
                                              env=dict(ENV, MARVO_CORES_FOR_TESTS=str(cores)), preexec_fn=setup,
                                              cwd=folder)
                    except subprocess.TimeoutExpired:
                        failures.append(f"{what}: no end within 300 s")
                        continue
                    err = done.stderr.decode(errors="replace")
                    if expected is None:
                        text = read_file(path)
                        sound = text == whole if done.returncode == 0 else text in (old, whole)
                        left_behind = sorted(n for n in os.listdir(folder) if n != "premiers.txt")
                        answer = sound and not left_behind
                    else:
                        answer = done.returncode != 0 or done.stdout == expected
                    told = err.strip() or b"ulimit -u" in done.stdout
                    if done.returncode not in (0, 1) or not answer or any(w in err for w in FOREIGN) \
                            or (done.returncode == 1 and not told):
                        failures.append(f"{what}: status {done.returncode} {err.strip()!r} {done.stdout[:80]!r}")
                        continue
                    outcome.setdefault(done.returncode, []).append(left)
                print(f"{name}, {cores} cores: " + "; ".join(
                    f"status {status} with {', '.join(map(str, lefts))} tasks left" for status, lefts in sorted(outcome.items())))
    for failure in failures:
        print("FAILED:", failure)
    print(f"premiers with few tasks left: {len(failures)} failures")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
