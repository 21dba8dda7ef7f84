# SPDX-License-Identifier: GPL-3.0-or-later
"""What the command-line checks share: the tool run as a C-locale user, and the failures found,
each printed as it is found."""
import os
import subprocess

# The tool's messages and numbers as a C-locale user sees them.
ENV = dict(os.environ, LC_ALL="C", LANG="C")


def run_premiers(cli, args, timeout, env=ENV, **kwargs):
    """marvolentix-cli premiers ARGS, its output and errors captured."""
    return subprocess.run([cli, "premiers"] + args, capture_output=True, env=env, timeout=timeout, **kwargs)


class Failures(list):
    """The failures of a check: empty when it passed."""

    def check(self, condition, what):
        if not condition:
            self.append(what)
            print("FAILED:", what)
