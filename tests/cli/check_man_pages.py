#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The manual pages of marvolentix-cli, French and English: their SYNOPSIS names every command and
every option that the tool's help names, the two name the same ones, every page that is not plain
ASCII says its encoding on its first line, so that man shows its accents, and every example of
both pages prints, in the C locale and in a French one, what the page shows under it.

Usage: check_man_pages.py MARVOLENTIX_CLI MAN_FOLDER"""
import os
import re
import shlex
import subprocess
import sys
import tempfile

from check_readme_examples import french_locale

COMMANDS = ("lettres", "chiffres", "base", "facteurs", "premiers")
# What the pages' roff escapes stand for, in the examples.
ROFF = (("\\-", "-"), ("\\ ", " "), ("\\~", " "), ("\\(->", "→"), ("\\e", "\\"))
# The spaces the tool may print where the page shows a no-break space.
NO_BREAK_SPACES = str.maketrans({"\u00a0": " ", "\u202f": " "})


def synopsis_words(text):
    """The commands and the options that a page's SYNOPSIS names."""
    synopsis = text[text.index(".SH SYNOPSIS"):text.index(".SH DESCRIPTION")].replace("\\-", "-")
    options = set(re.findall(r"--[a-z][a-z-]*", synopsis))
    commands = {word for word in COMMANDS if re.search(rf"marvolentix-cli {word}\b", synopsis)}
    return commands, options


def examples(text):
    """[(command line, [shown output lines])] of the page's EXAMPLES section."""
    section = re.search(r"\.SH (?:EXEMPLES|EXAMPLES)\n\.nf\n(.*?)\n\.fi\n", text, re.S).group(1)
    for escape, meaning in ROFF:
        section = section.replace(escape, meaning)
    found = []
    for line in section.splitlines():
        if line.startswith("$ "):
            found.append((line[2:], []))
        else:
            found[-1][1].append(line)
    return found


def run_example(cli, line, env, work):
    command = re.sub(r"\bmarvolentix-cli\b", shlex.quote(cli), line)
    done = subprocess.run(["bash", "-o", "pipefail", "-c", command], cwd=work, env=env,
                          capture_output=True, timeout=300)
    return done.returncode, done.stdout.decode("utf-8").translate(NO_BREAK_SPACES).splitlines()


def check_examples(cli, page, text, failures):
    """Runs the page's examples; an example whose output names a difference ends with status 1."""
    found = examples(text)
    with tempfile.TemporaryDirectory() as locales:
        environments = {"C": dict(os.environ, LC_ALL="C.UTF-8", LANG="C.UTF-8"),
                        "fr_FR.UTF-8": french_locale(locales)}
        for name, env in environments.items():
            with tempfile.TemporaryDirectory() as work:
                for line, shown in found:
                    status, printed = run_example(cli, line, env, work)
                    expected_status = 1 if "--verifier" in line and len(shown) > 1 else 0
                    if printed != shown or status != expected_status:
                        failures.append(f"{page} [{name}] {line}: status {status}, printed "
                                        f"{printed[:6]!r}; the page shows {shown!r}")
    return len(found)


def main():
    cli, folder = os.path.abspath(sys.argv[1]), sys.argv[2]
    help_text = subprocess.run([cli, "--aide"], capture_output=True, text=True, check=True,
                               env=dict(os.environ, LC_ALL="C.UTF-8")).stdout
    options = set(re.findall(r"--[a-z][a-z-]*", help_text))
    commands = {word for word in COMMANDS if re.search(rf"^  {word} ", help_text, re.M)}
    failures = []
    pages = [os.path.join(folder, "fr", "marvolentix-cli.1"), os.path.join(folder, "marvolentix-cli.1")]
    named = {}
    example_count = 0
    for page in pages:
        text = open(page, encoding="utf-8").read()
        named[page] = synopsis_words(text)
        for word in sorted(commands - named[page][0]) + sorted(options - named[page][1]):
            failures.append(f"{page}: the SYNOPSIS lacks {word}")
        example_count += check_examples(cli, page, text, failures)
    if named[pages[0]] != named[pages[1]]:
        failures.append(f"the two SYNOPSIS differ: {named[pages[0]]} and {named[pages[1]]}")
    for page in [os.path.join(folder, "fr", "marvolentix.1"), os.path.join(folder, "marvolentix.1")] + pages:
        text = open(page, encoding="utf-8").read()
        if not text.isascii() and "coding: UTF-8" not in text.splitlines()[0]:
            failures.append(f"{page} is not plain ASCII and does not say its encoding on its first line")
    for failure in failures:
        print("FAILED:", failure)
    print(f"manual pages: {len(commands)} commands, {len(options)} options, {example_count} examples "
          f"in 2 locales, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
