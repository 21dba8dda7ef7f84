#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Prints what a screen reader sees of the main window (see at-spi-listing.py), with the
# system Python that python3-pyatspi serves. Installs the
# packages it needs (packages-at-spi.txt), then runs the program of the default build, or the
# one given, under Xvfb and a private session bus with the AT-SPI registry.
#   scripts/at-spi-listing.sh [path/to/marvolentix]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/install-deps.sh" "$here/packages-at-spi.txt"
program=$(realpath "${1:-$here/../build/default/src/marvolentix}")
[ -x "$program" ] || { echo "no program at $program: build it first" >&2; exit 2; }
exec xvfb-run -a -s "-screen 0 1280x1024x24" \
    dbus-run-session -- /usr/bin/python3 "$here/at-spi-listing.py" "$program"
