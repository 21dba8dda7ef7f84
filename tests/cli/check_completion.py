#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks the bash completion of marvolentix-cli against the tool's own help text: every command
and every option the help names is offered, the languages of --langue are the ones the tool
accepts, and nothing is offered after "--".

    check_completion.py CLI COMPLETION_SCRIPT

Exits with 77 (skipped) when the bash-completion package is not installed.
"""

import os
import re
import subprocess
import sys

BASH_COMPLETION = "/usr/share/bash-completion/bash_completion"
SKIPPED = 77


def complete(script, words):
    """What the completion offers for the command line `words` (the last word being typed)."""
    quoted = " ".join("'" + w + "'" for w in words)
    program = f"""
source {BASH_COMPLETION}
source '{script}'
COMP_WORDS=({quoted})
COMP_CWORD=$(( ${{#COMP_WORDS[@]}} - 1 ))
COMP_LINE="${{COMP_WORDS[*]}}"
COMP_POINT=${{#COMP_LINE}}
_marvolentix_cli
printf '%s\\n' "${{COMPREPLY[@]}}"
"""
    done = subprocess.run(["bash", "-c", program], capture_output=True, text=True, check=True)
    return set(done.stdout.split())


def help_commands(cli):
    """{command: set of its options} from the help text, with the options of the whole tool
    under the empty name."""
    text = subprocess.run([cli, "--aide"], capture_output=True, text=True, check=True).stdout
    commands = {"": set()}
    current = None
    for line in text.splitlines():
        start = re.match(r"  ([a-z]+) ", line)
        if start:
            current = start.group(1)
            commands[current] = set()
        elif not line.startswith("      "):
            current = None if not line.startswith("          ") else current
        options = set(re.findall(r"--[a-z][a-z-]*", line))
        commands[current if current else ""].update(options)
    return commands, text


def main():
    cli, script = sys.argv[1], sys.argv[2]
    if not os.path.exists(BASH_COMPLETION):
        print("bash-completion is not installed: skipped")
        return SKIPPED
    commands, text = help_commands(cli)
    failures = []
    offered = complete(script, ["marvolentix-cli", ""])
    for command in commands:
        if command and command not in offered:
            failures.append(f"command {command} not offered")
    for option in commands[""]:
        if option not in offered:
            failures.append(f"option {option} not offered first")
    for command, options in commands.items():
        if not command:
            continue
        offered = complete(script, ["marvolentix-cli", command, "--"])
        for option in options - offered:
            failures.append(f"{command}: option {option} not offered")
    languages = re.search(r"--langue ([a-z|-]+)\]", text).group(1).split("|")
    offered = complete(script, ["marvolentix-cli", "lettres", "--langue", ""])
    if offered != set(languages):
        failures.append(f"--langue offers {sorted(offered)}, the help names {languages}")
    # After "--" every word is a NUMBER or a TEXT: no option, no command.
    for words in (["lettres", "--", "--"], ["base", "--de", "10", "--", "-"], ["--", ""]):
        offered = complete(script, ["marvolentix-cli"] + words)
        if offered:
            failures.append(f"after --, {' '.join(words)} offers {sorted(offered)}")
    for failure in failures:
        print(failure)
    print(f"{len(commands) - 1} commands, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
