#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Lists what a screen reader sees of the main window: starts the program with Qt's AT-SPI bridge
on, finds it through the AT-SPI registry and prints its accessibility tree (role, name,
description, and the states that matter), one object per line, indented by depth.

Run through scripts/at-spi-listing.sh, which provides the X server and the session bus."""

import os
import subprocess
import sys
import tempfile
import time

import pyatspi

STATES = [
    (pyatspi.STATE_FOCUSABLE, "focusable"),
    (pyatspi.STATE_FOCUSED, "focused"),
    (pyatspi.STATE_CHECKED, "checked"),
    (pyatspi.STATE_EDITABLE, "editable"),
    (pyatspi.STATE_READ_ONLY, "read-only"),
]


def quiet_home(home):
    """A settings file of a later run, so that the opening greets nobody."""
    data = os.path.join(home, "data", "fr.Pelisk.Marvolentix Datas")
    os.makedirs(data)
    os.makedirs(os.path.join(home, "config"))
    with open(os.path.join(data, "Marvolentix Prefs.txt"), "wb") as prefs:
        prefs.write(b"Deja Envoye Don 03 :@: True\r\n")


def find_application(name, deadline):
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name == name and app.childCount > 0:
                return app
        time.sleep(0.2)
    return None


def describe(node):
    role = node.getRoleName()
    line = role
    if node.name:
        line += f' "{node.name}"'
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            labels = [relation.getTarget(i).name for i in range(relation.getNTargets())]
            line += f" (labelled by {', '.join(repr(label) for label in labels)})"
    if node.description:
        line += f" — {node.description}"
    states = node.getState()
    flags = [label for state, label in STATES if states.contains(state)]
    if not states.contains(pyatspi.STATE_ENABLED):
        flags.append("disabled")
    if role in ("text", "entry", "paragraph"):
        try:
            text = node.queryText().getText(0, -1)
            if text:
                flags.append(f'text "{text[:60]}"')
        except NotImplementedError:
            pass
    if flags:
        line += f" [{', '.join(flags)}]"
    return line


def dump(node, depth, out):
    if node is None:
        return
    if depth > 0 and not node.getState().contains(pyatspi.STATE_SHOWING):
        return
    out.append("  " * depth + describe(node))
    for child in node:
        dump(child, depth + 1, out)


def main():
    program = sys.argv[1]
    with tempfile.TemporaryDirectory() as home:
        quiet_home(home)
        env = dict(os.environ,
                   HOME=home,
                   XDG_DATA_HOME=os.path.join(home, "data"),
                   XDG_CONFIG_HOME=os.path.join(home, "config"),
                   LANG="fr_FR.UTF-8",
                   QT_QPA_PLATFORM="xcb",
                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        process = subprocess.Popen([program], env=env)
        try:
            app = find_application(os.path.basename(program), time.monotonic() + 30)
            if app is None:
                print("the program never appeared in the AT-SPI registry", file=sys.stderr)
                return 1
            time.sleep(1)  # the opening ends once the event loop runs
            out = []
            dump(app, 0, out)
            print("\n".join(out))
            return 0
        finally:
            process.terminate()
            process.wait(10)


if __name__ == "__main__":
    sys.exit(main())
