#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The real window under real address-space limits (ulimit -v), as on machines of 16 and 64 cores
(MARVO_CORES_FOR_TESTS): started with a primes file of the primes up to 2·10^8 (105 MB) to load,
then asked to quit by SIGTERM as a session's end does. Each start ends by itself with status 0 or
1, or shows its windows, loads and quits on SIGTERM with status 0; never a message of a library
(libgomp, "terminate"), a hang or a changed file. Prints the figures of each limit.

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

LIMITS_MB = range(64, 2048 + 1, 64)
# Below what the system's loader needs to map the toolkit, nothing of the program runs: the
# loader's own refusal, status 127, is the one exit allowed besides 0 and 1.
LOADER = "error while loading shared libraries"
CORES = (16, 64)
PRIMES_UP_TO = 200_000_000
FOREIGN = ("libgomp", "terminate called", "Aborted", "std::")


def windows_of(pid):
    """The names of the top windows the X server knows, as xwininfo lists them."""
    listing = subprocess.run(["xwininfo", "-root", "-tree"], capture_output=True, text=True).stdout
    return [line.split('"')[1] for line in listing.splitlines() if '("marvolentix"' in line and '"' in line]


def limited(megabytes):
    def setup():
        for number in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP, signal.SIGPIPE):
            signal.signal(number, signal.SIG_DFL)
        resource.setrlimit(resource.RLIMIT_AS, (megabytes << 20, megabytes << 20))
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


def start_and_quit(app, primes, work, megabytes, cores):
    """What one start gave: ("ended", status, log), ("quit", status, log) or ("hang", what, log)."""
    home, env = home_with_file(work, primes)
    env["MARVO_CORES_FOR_TESTS"] = str(cores)
    log_path = os.path.join(home, "log")
    with open(log_path, "wb") as log:
        process = subprocess.Popen([app], env=env, stdout=log, stderr=subprocess.STDOUT, preexec_fn=limited(megabytes))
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
                kind, status, log = start_and_quit(app, primes, work, megabytes, cores)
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
    for failure in failures:
        print("FAILED:", failure)
    print(f"window under address-space limits: {len(failures)} failures")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
