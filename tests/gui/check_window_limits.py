#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The real window under real address-space limits (ulimit -v), as on machines of 16 and 64 cores
(MARVO_CORES_FOR_TESTS): started with a primes file of the primes up to 2·10^8 (105 MB) to load,
then asked to quit by SIGTERM as a session's end does. Each start ends by itself with status 0 or
1 (with the program's own "La mémoire est pleine"), or shows its windows, loads and quits on
SIGTERM with status 0; never a message of a library (libgomp, "terminate"), a hang or a changed
file. Then the quit save: new primes found by a decomposition typed in (xdotool), offered at the
quit and saved: the file whole, old or new. Prints the figures of each limit.

The window's limits are coarser than the tool's (every 64 MB from 64 MB to 2 GB, where the tool
takes every 32 MB): a start takes seconds where a count takes a fraction of one, and the window's
suite runs on a machine of two cores too.

Usage: check_window_limits.py MARVOLENTIX MARVOLENTIX_CLI (on an X display)"""
import os
import resource
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "cli"))
from primes_model import expected_text, primes_up_to  # noqa: E402
from task_limits import give_to_user, tasks_left  # noqa: E402

LIMITS_MB = list(range(64, 2048 + 1, 64))
# Below what the system's loader needs to map the toolkit, nothing of the program runs: the
# loader's own refusal, status 127, is the one exit allowed besides 0 and 1.
LOADER = "error while loading shared libraries"
CORES = (16, 64)
PRIMES_UP_TO = 200_000_000
FOREIGN = ("libgomp", "terminate called", "Aborted", "std::")
# The quit save: a file of the primes up to 10^5, which the decomposition of a prime near 10^12
# takes up to 10^6; the quit then offers to save them, and the save is answered yes. Every 128 MB
# from the smallest limit where the windows still open (160 MB, where the threads share one malloc
# arena) and at 64 MB, where the start refuses.
SAVE_LIMITS_MB = [64] + list(range(192, 2048 + 1, 128))
SMALL_UP_TO = 100_000
TYPED = "999999999989"
PER_LINE = 10
SETTLE_S = 1.5


def windows_of(pid):
    """The names of the top windows the X server knows, as xwininfo lists them."""
    listing = subprocess.run(["xwininfo", "-root", "-tree"], capture_output=True, text=True).stdout
    return [line.split('"')[1] for line in listing.splitlines() if '("marvolentix"' in line and '"' in line]


def limited(megabytes, tasks=None):
    """ulimit -v of `megabytes` (None: none), and with `tasks`, an ordinary user who may create
    only so many more tasks (ulimit -u)."""
    def setup():
        for number in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP, signal.SIGPIPE):
            signal.signal(number, signal.SIG_DFL)
        if megabytes is not None:
            resource.setrlimit(resource.RLIMIT_AS, (megabytes << 20, megabytes << 20))
        if tasks is not None:
            tasks_left(tasks)
    return setup


def home_with_file(work, primes):
    home = tempfile.mkdtemp(dir=work)
    data = os.path.join(home, ".local", "share")
    folder = os.path.join(data, "fr.Pelisk.Marvolentix Datas")
    os.makedirs(folder)
    os.makedirs(os.path.join(home, ".config"))
    os.makedirs(os.path.join(home, "run"), mode=0o700)
    # The settings name the file by its volume ("/") and its names, as the window writes them.
    stored = "/" + "".join("\\" + name for name in primes.strip("/").split("/"))
    with open(os.path.join(folder, "Marvolentix Prefs.txt"), "wb") as f:
        f.write(f"Deja Envoye Don 03 :@: True\r\nFichier Nbres 1ers :@: {stored}\r\n".encode())
    return home, dict(os.environ, HOME=home, XDG_DATA_HOME=data, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                      XDG_RUNTIME_DIR=os.path.join(home, "run"), LANG="fr_FR.UTF-8", LC_ALL="fr_FR.UTF-8",
                      QT_QPA_PLATFORM="xcb")


def display_refused(kind, status, log):
    """The X server turned the connection away (it is shared with the rest of the run): the
    program says so and ends with status 1; that start tells nothing of the limit."""
    return kind == "ended" and status == 1 and "aucun affichage" in log and "mémoire" not in log


def once_more_if_refused(start, *args):
    """A start whose display was turned away is made once more."""
    kind, status, log = start(*args)
    if display_refused(kind, status, log):
        kind, status, log = start(*args)
    return kind, status, log


def start_and_quit(app, primes, work, megabytes, cores, tasks=None):
    """What one start gave: ("ended", status, log), ("quit", status, log) or ("hang", what, log)."""
    home, env = home_with_file(work, primes)
    env["MARVO_CORES_FOR_TESTS"] = str(cores)
    log_path = os.path.join(home, "log")
    if tasks is not None:
        give_to_user([home], env)
    with open(log_path, "wb") as log:
        process = subprocess.Popen([app], env=env, stdout=log, stderr=subprocess.STDOUT,
                                   preexec_fn=limited(megabytes, tasks))
    loaded = False
    deadline = time.monotonic() + 60
    while time.monotonic() < deadline and process.poll() is None:
        names = windows_of(process.pid)
        if "Marvolentix" in names and not any(n.startswith("Chargement") for n in names):
            loaded = True
            break
        time.sleep(0.1)
    if process.poll() is not None:
        kind = "ended"
    elif not loaded:
        process.kill()
        process.wait()
        kind = "hang"
    else:
        process.send_signal(signal.SIGTERM)
        try:
            process.wait(timeout=30)
            kind = "quit"
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
            kind = "hang"
    with open(log_path, "rb") as f:
        text = f.read().decode(errors="replace")
    shutil.rmtree(home, ignore_errors=True)
    return kind, process.returncode, text


def typed_then_quit_save(app, primes, work, megabytes, cores, tasks=None):
    """Types a prime near 10^12, asks to quit by SIGTERM and answers every question with its
    default button (stop the work, save the primes): what the run gave, as start_and_quit."""
    home, env = home_with_file(work, primes)
    env["MARVO_CORES_FOR_TESTS"] = str(cores)
    log_path = os.path.join(home, "log")
    if tasks is not None:
        give_to_user([home], env)
    with open(log_path, "wb") as log:
        process = subprocess.Popen([app], env=env, stdout=log, stderr=subprocess.STDOUT,
                                   preexec_fn=limited(megabytes, tasks))
    kind = "hang"
    window = None
    deadline = time.monotonic() + 60
    while time.monotonic() < deadline and process.poll() is None and window is None:
        found = subprocess.run(["xdotool", "search", "--pid", str(process.pid), "--name", "^Marvolentix$"],
                               capture_output=True, text=True).stdout.split()
        names = windows_of(process.pid)
        if found and "Marvolentix" in names and not any(n.startswith("Chargement") for n in names):
            window = found[0]
        time.sleep(0.1)
    if window is not None:
        subprocess.run(["xdotool", "windowactivate", "--sync", window], capture_output=True)
        subprocess.run(["xdotool", "windowfocus", "--sync", window], capture_output=True)
        subprocess.run(["xdotool", "type", "--window", window, "--delay", "20", TYPED], capture_output=True)
        # Nothing outside the window tells that the keys were taken: they are given a moment (the
        # decomposition that follows is a fraction of a second; a quit during it asks to stop it).
        time.sleep(SETTLE_S)
        process.send_signal(signal.SIGTERM)
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline and process.poll() is None:
            # A question is up when the program shows more than its main window and no progress.
            names = windows_of(process.pid)
            if len(names) > 1 and not any(n.startswith(("Chargement", "…")) for n in names):
                subprocess.run(["xdotool", "key", "Return"], capture_output=True)
            time.sleep(0.2)
    if process.poll() is None:
        process.kill()
    else:
        kind = "quit" if window is not None else "ended"
    process.wait()
    with open(log_path, "rb") as f:
        text = f.read().decode(errors="replace")
    shutil.rmtree(home, ignore_errors=True)
    return kind, process.returncode, text


def sound_file(path, primes):
    """The count of the file when it is a whole primes file of the first primes, else None."""
    with open(path, "rb") as f:
        text = f.read()
    try:
        count = int(text.split(b"\r\n", 1)[0].split(b" : ")[1])
    except (IndexError, ValueError):
        return None
    return count if count <= len(primes) and text == expected_text(primes[:count], PER_LINE) else None


def check_quit_saves(app, cli, work, failures):
    if shutil.which("xdotool") is None:
        print("no xdotool: the quit saves are not tried")
        return
    primes = os.path.join(work, "petit.txt")
    reference = primes_up_to(1_000_003)
    for cores in CORES:
        seen = {}
        for megabytes in SAVE_LIMITS_MB:
            if os.path.exists(primes):
                os.remove(primes)
            subprocess.run([cli, "premiers", str(SMALL_UP_TO), "--fichier", primes, "--par-ligne", str(PER_LINE)],
                           check=True, capture_output=True)
            kind, status, log = once_more_if_refused(typed_then_quit_save, app, primes, work, megabytes, cores)
            count = sound_file(primes, reference)
            what = f"quit save, {cores} cores, ulimit -v {megabytes << 10}: {kind}, status {status}, file of {count} primes"
            not_loaded = kind == "ended" and status == 127 and LOADER in log
            told = kind != "ended" or status != 1 or "La mémoire est pleine" in log
            leftover = [n for n in os.listdir(work) if n.startswith("petit.txt.")]
            if (kind == "hang" or (status not in (0, 1) and not not_loaded) or (kind == "quit" and status != 0)
                    or not told or count is None or leftover or any(w in log for w in FOREIGN)):
                failures.append(f"{what} {leftover} {log.strip()[-300:]!r}")
            grown = "saved" if count is not None and count > 9592 else "kept"
            seen.setdefault(f"{kind} {status} {grown}", []).append(megabytes)
        for outcome, limits in sorted(seen.items()):
            print(f"quit save, {cores} cores: {outcome} at {', '.join(map(str, limits))} MB")


def main():
    app, cli = sys.argv[1], sys.argv[2]
    if not os.environ.get("DISPLAY") or shutil.which("xwininfo") is None:
        print("no X display or no xwininfo: skipped")
        sys.exit(77)
    failures = []
    with tempfile.TemporaryDirectory() as work:
        os.chmod(work, 0o755)
        primes = os.path.join(work, "premiers.txt")
        subprocess.run([cli, "premiers", str(PRIMES_UP_TO), "--fichier", primes], check=True, capture_output=True)
        before = os.stat(primes)
        for cores in CORES:
            seen = {}
            for megabytes in LIMITS_MB:
                kind, status, log = once_more_if_refused(start_and_quit, app, primes, work, megabytes, cores)
                what = f"window, {cores} cores, ulimit -v {megabytes << 10}: {kind}, status {status}"
                foreign = [w for w in FOREIGN if w in log]
                after = os.stat(primes)
                not_loaded = kind == "ended" and status == 127 and LOADER in log
                told = kind != "ended" or status != 1 or "La mémoire est pleine" in log
                if (kind == "hang" or (status not in (0, 1) and not not_loaded) or not told or (kind == "quit" and status != 0) or foreign
                        or (after.st_size, after.st_mtime_ns) != (before.st_size, before.st_mtime_ns)):
                    failures.append(f"{what} {log.strip()[-300:]!r}")
                seen.setdefault(f"{kind} {status}", []).append(megabytes)
            for outcome, limits in sorted(seen.items()):
                print(f"window, {cores} cores: {outcome} at {', '.join(map(str, limits))} MB")
        check_quit_saves(app, cli, work, failures)
    for failure in failures:
        print("FAILED:", failure)
    print(f"window under address-space limits: {len(failures)} failures")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
