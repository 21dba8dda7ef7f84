#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs every example of the README's command-line section as it is written there, with the tool
that was built, in the C locale and in a French one (made for the run with localedef), and compares
what it prints with the lines shown under it. A shown output ending with "…" is compared as the
start of the output. Every command of the tool has at least one example.

Usage: check_readme_examples.py MARVOLENTIX_CLI README"""
import os
import re
import shlex
import subprocess
import sys
import tempfile

COMMANDS = ("lettres", "base", "facteurs", "premiers")
README_TOOL = "build/app/src/cli/marvolentix-cli"


def examples(readme):
    """[(command line, [shown output lines])] of the section's sh block."""
    text = open(readme, encoding="utf-8").read()
    section = text[text.index("## Command-line tool"):]
    block = re.search(r"```sh\n(.*?)```", section, re.S).group(1)
    found = []
    for line in block.splitlines():
        if line.startswith("$ "):
            found.append((line[2:], []))
        else:
            found[-1][1].append(line)
    return found


def french_locale(folder):
    """The environment of a French UTF-8 locale: the system's, or one made in `folder`."""
    env = dict(os.environ, LC_ALL="fr_FR.UTF-8", LANG="fr_FR.UTF-8")
    if subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.lower().count("fr_fr.utf8"):
        return env
    made = subprocess.run(["localedef", "-i", "fr_FR", "-f", "UTF-8", os.path.join(folder, "fr_FR.UTF-8")],
                          capture_output=True, text=True)
    if made.returncode not in (0, 1) or not os.path.isdir(os.path.join(folder, "fr_FR.UTF-8")):
        sys.exit(f"localedef fr_FR.UTF-8 failed: {made.returncode} {made.stderr}")
    return dict(env, LOCPATH=folder)


def run_example(cli, line, env, work):
    command = line.replace(README_TOOL, shlex.quote(cli))
    done = subprocess.run(["bash", "-o", "pipefail", "-c", command], cwd=work, env=env,
                          capture_output=True, timeout=300)
    return done.returncode, done.stdout.decode("utf-8"), done.stderr.decode("utf-8")


def main():
    cli, readme = os.path.abspath(sys.argv[1]), sys.argv[2]
    found = examples(readme)
    failures = []
    used = {word for line, _ in found for word in shlex.split(line.replace("|", " "))}
    for command in COMMANDS:
        if command not in used:
            failures.append(f"no example of {command}")
    with tempfile.TemporaryDirectory() as locales:
        locales_env = {"C": dict(os.environ, LC_ALL="C", LANG="C"), "fr_FR.UTF-8": french_locale(locales)}
        for name, env in locales_env.items():
            with tempfile.TemporaryDirectory() as work:
                for line, shown in found:
                    status, out, err = run_example(cli, line, env, work)
                    lines = out.splitlines()
                    if shown and shown[-1] == "…":
                        matches = lines[:len(shown) - 1] == shown[:-1]
                    else:
                        matches = lines == shown
                    if status != 0 or not matches or err:
                        failures.append(f"[{name}] {line}: status {status}, printed {lines[:6]!r}, "
                                        f"errors {err!r}; the README shows {shown!r}")
    for failure in failures:
        print("FAILED:", failure)
    print(f"README examples: {len(found)} examples in 2 locales, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
