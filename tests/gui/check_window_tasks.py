#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The real window as an ordinary user who may create only a few more tasks (ulimit -u), as on
machines of 16 and 64 cores (MARVO_CORES_FOR_TESTS): a start with a primes file to load, quit by
SIGTERM, and a quit save of new primes found by a decomposition typed in. Each run ends by itself
with status 1 and the program's own message, or shows its windows, loads and quits with status 0;
never a hang, a message of a library, or a file neither old nor whole. Prints the outcomes.

Usage: check_window_tasks.py MARVOLENTIX MARVOLENTIX_CLI (on an X display)"""
import os
import shutil
import subprocess
import sys
import tempfile

from check_window_limits import (CORES, FOREIGN, PER_LINE, SMALL_UP_TO, once_more_if_refused, sound_file,
                                 start_and_quit, typed_then_quit_save)
from task_limits import give_to_user

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "cli"))
from primes_model import primes_up_to  # noqa: E402

TASKS_LEFT = (0, 4, 8, 12, 16, 24, 32)
LOAD_UP_TO = 20_000_000
# The program's own words when it cannot go on: too few tasks, or too little memory.
TOLD = ("ulimit -u", "La mémoire est pleine")


def main():
    app, cli = sys.argv[1], sys.argv[2]
    if not os.environ.get("DISPLAY") or shutil.which("xwininfo") is None or shutil.which("xdotool") is None:
        print("no X display, xwininfo or xdotool: skipped")
        sys.exit(77)
    failures = []
    reference = primes_up_to(1_000_003)
    with tempfile.TemporaryDirectory() as work:
        os.chmod(work, 0o755)
        # The user the window becomes may not reach the build folder: a copy beside.
        reachable = os.path.join(work, "marvolentix")
        shutil.copy2(app, reachable)
        files = os.path.join(work, "fichiers")
        os.mkdir(files)
        large = os.path.join(files, "premiers.txt")
        small = os.path.join(files, "petit.txt")
        subprocess.run([cli, "premiers", str(LOAD_UP_TO), "--fichier", large], check=True, capture_output=True)
        for cores in CORES:
            seen = {}
            for left in TASKS_LEFT:
                if os.path.exists(small):
                    os.remove(small)
                subprocess.run([cli, "premiers", str(SMALL_UP_TO), "--fichier", small, "--par-ligne", str(PER_LINE)],
                               check=True, capture_output=True)
                give_to_user([files])
                before = os.stat(large)
                for name, run, primes in (("start", start_and_quit, large), ("quit save", typed_then_quit_save, small)):
                    kind, status, log = once_more_if_refused(run, reachable, primes, files, None, cores, left)
                    count = sound_file(small, reference) if name == "quit save" else None
                    after = os.stat(large)
                    what = f"{name}, {cores} cores, {left} tasks left: {kind}, status {status}"
                    told = kind != "ended" or (status == 1 and any(w in log for w in TOLD))
                    whole = count is not None if name == "quit save" else \
                        (after.st_size, after.st_mtime_ns) == (before.st_size, before.st_mtime_ns)
                    if kind == "hang" or status not in (0, 1) or (kind == "quit" and status != 0) or not told \
                            or not whole or any(w in log for w in FOREIGN):
                        failures.append(f"{what} {log.strip()[-300:]!r}")
                    grown = "" if name == "start" else (" saved" if count is not None and count > 9592 else " kept")
                    seen.setdefault(f"{name}: {kind} {status}{grown}", []).append(left)
            for outcome, lefts in sorted(seen.items()):
                print(f"{cores} cores, {outcome} with {', '.join(map(str, lefts))} tasks left")
    for failure in failures:
        print("FAILED:", failure)
    print(f"window with few tasks left: {len(failures)} failures")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
