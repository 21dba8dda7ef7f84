#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders the program's icon from its SVG source (needs rsvg-convert, Debian package librsvg2-bin):
# 128 pixels, and 256 for screens scaled beyond 1x (the About window's picture stays sharp).
# The PNGs are committed: building the program does not need this tool.
set -eu
cd "$(dirname "$0")/../src/app/ui/icons"
rsvg-convert -w 128 -h 128 Marvolentix.svg -o Marvolentix.png
rsvg-convert -w 256 -h 256 Marvolentix.svg -o Marvolentix@2x.png
