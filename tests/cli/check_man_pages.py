#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The manual pages of marvolentix-cli, French and English: their SYNOPSIS names every option that
the tool's help names, and the French page says its encoding, so that man shows its accents.

Usage: check_man_pages.py MARVOLENTIX_CLI MAN_FOLDER"""
import os
import re
import subprocess
import sys


def main():
    cli, folder = sys.argv[1], sys.argv[2]
    help_text = subprocess.run([cli, "--aide"], capture_output=True, text=True, check=True,
                               env=dict(os.environ, LC_ALL="C.UTF-8")).stdout
    options = set(re.findall(r"--[a-z][a-z-]*", help_text))
    failures = []
    for page in (os.path.join(folder, "fr", "marvolentix-cli.1"), os.path.join(folder, "marvolentix-cli.1")):
        text = open(page, encoding="utf-8").read()
        synopsis = text[text.index(".SH SYNOPSIS"):text.index(".SH DESCRIPTION")].replace("\\-", "-")
        named = set(re.findall(r"--[a-z][a-z-]*", synopsis))
        for option in sorted(options - named):
            failures.append(f"{page}: the SYNOPSIS lacks {option}")
    french = open(os.path.join(folder, "fr", "marvolentix-cli.1"), encoding="utf-8").readline()
    if "coding: UTF-8" not in french:
        failures.append("the French page does not say its encoding on its first line")
    for failure in failures:
        print("FAILED:", failure)
    print(f"manual pages: {len(options)} options, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
