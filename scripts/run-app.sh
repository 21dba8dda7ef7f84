#!/usr/bin/env bash
# Installs the Debian packages, builds an optimised Marvolentix and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset app
cmake --build --preset app
exec build/app/src/marvolentix "$@"
