#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The real window, started as a user starts it, ends at a SIGTERM whatever it shows: a start-up
message (the primes file not found, the first-run message), the load of a primes file that
takes long, or, once started, the Préférences window or the dialog choosing the primes file. It ends through its closing: status 0, the settings written, the primes file untouched.

Usage: window_quits.py MARVOLENTIX   (on the X display of the test run)"""
import os
import signal
import subprocess
import sys
import tempfile
import time

TITLE_LOADING = "Chargement des Nombres Premiers"


def settings_path(home):
    return os.path.join(home, "data", "fr.Pelisk.Marvolentix Datas", "Marvolentix Prefs.txt")


def abs_path_setting(path):
    """The primes file as the settings name it: the root volume, then each name after a backslash."""
    return "/" + "".join("\\" + name for name in path.split("/") if name)


def write_settings(home, primes):
    path = settings_path(home)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    lines = ["Deja Envoye Don 03 :@: True"]
    if primes:
        lines.append("Fichier Nbres 1ers :@: " + abs_path_setting(primes))
    with open(path, "w", encoding="utf-8") as f:
        f.write("".join(line + "\r\n" for line in lines))


def windows():
    """The names of the windows on the display."""
    out = subprocess.run(["xwininfo", "-root", "-tree"], capture_output=True, text=True).stdout
    return out


def start(app, home):
    env = dict(os.environ, HOME=home, XDG_DATA_HOME=os.path.join(home, "data"),
               XDG_CONFIG_HOME=os.path.join(home, "config"), LANG="C.UTF-8", LC_ALL="C.UTF-8",
               QT_QPA_PLATFORM="xcb")
    env.pop("QTEST_FUNCTION_TIMEOUT", None)
    return subprocess.Popen([app], env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                            preexec_fn=lambda: [signal.signal(s, signal.SIG_DFL) for s in
                                                (signal.SIGTERM, signal.SIGINT, signal.SIGHUP)])


def wait_for(condition, seconds):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if condition():
            return True
        time.sleep(0.05)
    return False


def message_up(process):
    """A second window of the program besides its main window: the message box."""
    return lambda: process.poll() is None and windows().count('"Marvolentix": ("marvolentix"') >= 2


def window_named(title):
    out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", title],
                         capture_output=True, text=True).stdout.split()
    return out[0] if out else None


def opened_by_key(title, key):
    """Once the main window is up, `key` typed there opens the window named `title`."""
    def shown(process):
        def up():
            if process.poll() is not None:
                return False
            if window_named(title):
                return True
            main = window_named("^Marvolentix$")
            if main:
                subprocess.run(["xdotool", "windowfocus", "--sync", main], capture_output=True)
                subprocess.run(["xdotool", "key", key], capture_output=True)
                time.sleep(0.5)
            return False
        return up
    return shown


def check_quit(name, app, home, shown, check, primes=None):
    before = os.stat(primes) if primes else None
    process = start(app, home)
    try:
        if not wait_for(shown(process), 30):
            check(False, f"{name}: never showed what it should ({process.poll()})")
            return
        process.send_signal(signal.SIGTERM)
        try:
            status = process.wait(timeout=15)
        except subprocess.TimeoutExpired:
            check(False, f"{name}: still running 15 s after SIGTERM")
            return
        output = process.stdout.read().decode(errors="replace")
        check(status == 0, f"{name}: status {status} {output!r}")
        with open(settings_path(home), encoding="utf-8") as f:
            saved = f.read()
        check("Date Launch :@: " in saved, f"{name}: settings not written at the quit {saved!r}")
        if primes:
            check(abs_path_setting(primes) in saved, f"{name}: the primes file is no longer chosen")
            after = os.stat(primes)
            check((after.st_ino, after.st_size, after.st_mtime_ns) ==
                  (before.st_ino, before.st_size, before.st_mtime_ns), f"{name}: the primes file changed")
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()


def main():
    app = sys.argv[1]
    failures = []

    def check(condition, what):
        if not condition:
            failures.append(what)
            print("FAILED:", what)

    with tempfile.TemporaryDirectory() as work:
        # The primes file of the settings is not there: the start tells so and waits for Ok.
        home = os.path.join(work, "introuvable")
        write_settings(home, os.path.join(work, "absent.txt"))
        check_quit("primes file not found message", app, home, message_up, check)

        # A first run: the message about keeping primes.
        home = os.path.join(work, "first-run")
        os.makedirs(home)
        check_quit("first-run message", app, home, message_up, check)

        # A primes file that takes long to read: its first line, then a terabyte of holes.
        home = os.path.join(work, "load")
        primes = os.path.join(work, "premiers.txt")
        with open(primes, "wb") as f:
            f.write(b"2\t3\t5\t7\r\n")
            f.truncate(1 << 40)
        write_settings(home, primes)
        check_quit("load of a long file", app, home,
                   lambda process: lambda: process.poll() is None and TITLE_LOADING in windows(),
                   check, primes)

        # Once started: the Préférences window, then the dialog choosing the primes file.
        for what, title, key in (("Préférences window", "^Préférences", "ctrl+comma"),
                                 ("open dialog of the primes file", "^Sélectionner le Fichier", "ctrl+o")):
            home = os.path.join(work, key)
            write_settings(home, None)
            check_quit(what, app, home, opened_by_key(title, key), check)

    if failures:
        print(f"window quits: {len(failures)} failures")
        return 1
    print("window quits: all passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
