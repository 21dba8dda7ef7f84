#!/usr/bin/env bash
# Installs the Debian packages that building and running Marvolentix needs (scripts/packages.txt),
# builds an optimised Marvolentix and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh scripts/packages.txt
cmake --preset app
cmake --build --preset app
exec build/app/src/marvolentix "$@"
