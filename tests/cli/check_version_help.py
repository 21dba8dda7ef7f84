#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Both programs answer --version and --help/--aide in French and end with status 0, the window
program without any display (it answers before it needs one); with no display at all, or one that
leads nowhere, the window program says so in French and ends with status 1, not with Qt's English
abort.

Usage: check_version_help.py VERSION MARVOLENTIX_CLI [MARVOLENTIX]"""
import os
import subprocess
import sys

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAILED:", what)


def without_display(**extra):
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XAUTHORITY")}
    env.update(LC_ALL="C.UTF-8", LANG="C.UTF-8", **extra)
    return env


def run(program, args, env):
    return subprocess.run([program] + args, capture_output=True, env=env, timeout=60)


def check_answers(program, name, version, colon):
    env = without_display()
    shown = run(program, ["--version"], env)
    text = shown.stdout.decode()
    check(shown.returncode == 0 and text.startswith(f"{name} {version}\n") and "Licence GPLv3+" in text
          and "AUCUNE GARANTIE" in text and not shown.stderr,
          f"{name} --version: {shown.returncode} {text!r} {shown.stderr!r}")
    helps = [run(program, [option], env) for option in ("--help", "--aide")]
    for option, done in zip(("--help", "--aide"), helps):
        check(done.returncode == 0 and done.stdout.decode().startswith(f"Utilisation{colon} {name} ")
              and "--version" in done.stdout.decode() and not done.stderr,
              f"{name} {option}: {done.returncode} {done.stdout[:80]!r} {done.stderr!r}")
    check(helps[0].stdout == helps[1].stdout, f"{name}: --help and --aide differ")


def unused_display():
    number = 90
    while os.path.exists(f"/tmp/.X11-unix/X{number}") or os.path.exists(f"/tmp/.X{number}-lock"):
        number += 1
    return f":{number}"


def check_no_display(window):
    for label, env in (("no DISPLAY", without_display()),
                       ("DISPLAY leading nowhere", without_display(DISPLAY=unused_display()))):
        done = run(window, [], env)
        err = done.stderr.decode()
        check(done.returncode == 1 and "aucun affichage n'est disponible" in err
              and "marvolentix-cli" in err and "Reinstalling" not in err and not done.stdout,
              f"{label}: status {done.returncode}, {err!r}")


def main():
    version, cli = sys.argv[1], sys.argv[2]
    # The tool keeps the plain space that scripts compare; the window's help follows French
    # typography.
    check_answers(cli, "marvolentix-cli", version, " :")
    # After "--" the words are operands: the help is not asked for.
    operand = run(cli, ["lettres", "--", "--version"], without_display())
    check(operand.returncode == 1 and operand.stdout == b"#Erreur Nbre !\n",
          f"lettres -- --version: {operand.returncode} {operand.stdout!r}")
    if len(sys.argv) > 3:
        window = sys.argv[3]
        check_answers(window, "marvolentix", version, "\u00a0:")
        check_no_display(window)
    print(f"version and help: {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
