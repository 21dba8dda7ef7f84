#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages of the lists given as arguments (scripts/packages.txt when none),
# and skips apt when all are present. As root it installs them itself; otherwise through sudo when
# the user may use it. A user who may not (no sudo, not in the sudoers file, no terminal for the
# password) is told which packages are missing and the command that installs them as root.
#
#   scripts/install-deps.sh [LIST...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
[ $# -gt 0 ] || set -- "$here/packages.txt"
mapfile -t pkgs < <(cat "$@" | grep -v '^\s*#' | sed 's/\s*#.*//; /^\s*$/d' | sort -u)
missing=()
for p in "${pkgs[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
install=(apt-get install -y --no-install-recommends "${missing[@]}")

cannot_install() {
    {
        echo "$(basename "$0"): these Debian packages are missing: ${missing[*]}"
        echo "$1 Install them as root (for example after \`su -\`), then run this command again:"
        echo "    apt-get update && ${install[*]}"
    } >&2
    exit 1
}

# Whether sudo may run commands as root: at once when no password is needed, or after the
# password when a terminal can ask for it.
may_sudo() {
    command -v sudo >/dev/null 2>&1 || return 1
    sudo -n true 2>/dev/null && return 0
    [ -t 0 ] || return 1
    echo "$(basename "$0"): installing ${missing[*]} through sudo." >&2
    sudo -v
}

sudo=()
if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
        cannot_install "sudo is not installed."
    elif ! may_sudo; then
        cannot_install "sudo may not be used here."
    fi
    sudo=(sudo -n)
fi
"${sudo[@]}" apt-get update
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive "${install[@]}"
