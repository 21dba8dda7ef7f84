#!/usr/bin/env bash
# Installs the Debian packages of the program and of its tests (scripts/packages.txt and
# scripts/packages-tests.txt), builds the default preset and runs the whole test suite under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh scripts/packages.txt scripts/packages-tests.txt
cmake --preset default
cmake --build --preset default
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --preset default
