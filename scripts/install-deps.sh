#!/usr/bin/env bash
# Installs the Debian packages listed in scripts/packages.txt, or in the list given as argument
# (skips apt when all are present). As root it installs them itself, otherwise through sudo; a user
# without sudo is told which packages are missing and the command that installs them as root.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
list=${1:-$here/packages.txt}
mapfile -t pkgs < <(grep -v '^\s*#' "$list" | sed '/^\s*$/d')
missing=()
for p in "${pkgs[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
install=(apt-get install -y --no-install-recommends "${missing[@]}")
sudo=""
if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
        {
            echo "$(basename "$0"): these Debian packages are missing: ${missing[*]}"
            echo "Install them as root, then run this command again:"
            echo "    apt-get update && ${install[*]}"
        } >&2
        exit 1
    fi
    sudo="sudo"
fi
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo "${install[@]}"
