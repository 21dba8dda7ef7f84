#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package of Marvolentix and checks it: the desktop entry and the AppStream
# metainfo validate, lintian finds no error, and the package installs into a fresh Debian 12
# root, where marvolentix-cli answers and the window opens under Xvfb (a screenshot is kept).
#
#   scripts/check-package.sh
#
# Runs as root (debootstrap, chroot); re-runs itself with sudo otherwise. Environment:
#   MARVO_ICON_SVG  the program's SVG icon, passed to CMake (no icon is packaged without it)
#   MARVO_MIRROR    the Debian mirror for debootstrap (default: the first Debian mirror of apt)
#   KEEP_ROOT=1     keep the Debian root and its work folder for inspection
# Downloads are cached in ~/.cache/marvolentix-check for later runs.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "$(id -u)" -ne 0 ]; then
    exec sudo --preserve-env=MARVO_ICON_SVG,MARVO_MIRROR,KEEP_ROOT "$0" "$@"
fi

step() { printf '\n== %s\n' "$*"; }
fail() {
    printf 'ÉCHEC : %s\n' "$*" >&2
    exit 1
}

step "Tools"
scripts/install-deps.sh scripts/packages.txt scripts/packages-install.txt scripts/packages-packaging.txt

step "Build and package"
cmake --preset package ${MARVO_ICON_SVG:+"-DMARVO_ICON_SVG=$MARVO_ICON_SVG"}
cmake --build --preset package
rm -f build/package/marvolentix_*.deb
cpack --preset deb
deb=$(ls build/package/marvolentix_*.deb)
dpkg-deb --info "$deb"
dpkg-deb --contents "$deb"

work=$(mktemp -d /tmp/marvolentix-check.XXXXXX)
root=$work/root
cache=${XDG_CACHE_HOME:-$HOME/.cache}/marvolentix-check
out=build/package/check
mkdir -p "$cache/debootstrap" "$cache/apt/partial" "$out"

# Stops what still runs inside the root, unmounts, and removes the work folder only when nothing
# is mounted under it any more.
cleanup() {
    set +e
    for proc in /proc/[0-9]*; do
        [ "$(readlink "$proc/root" 2>/dev/null)" = "$root" ] && kill "${proc#/proc/}" 2>/dev/null
    done
    for mount in "$root/var/cache/apt/archives" "$root/proc"; do
        mountpoint -q "$mount" && umount "$mount"
    done
    if findmnt -rn -o TARGET | grep -q "^$work"; then
        echo "Still mounted under $work: left in place" >&2
    elif [ -n "${KEEP_ROOT:-}" ]; then
        echo "Debian root kept in $root"
    else
        rm -rf --one-file-system "$work"
    fi
}
trap cleanup EXIT

step "Desktop entry and AppStream metainfo, as packaged"
dpkg-deb -x "$deb" "$work/contents"
desktop-file-validate "$work/contents/usr/share/applications/fr.pelisk.Marvolentix.desktop"
echo "desktop-file-validate: ok"
appstreamcli validate --no-net "$work/contents/usr/share/metainfo/fr.pelisk.Marvolentix.metainfo.xml"

step "lintian"
lintian --info --fail-on error "$deb"
echo "lintian: no error"

step "Fresh Debian 12 root"
# The first Debian mirror of apt's configuration, one-line or deb822 style.
debian_mirror() {
    cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources \
        2>/dev/null || true
}
mirror=${MARVO_MIRROR:-$(debian_mirror |
    awk '/^(deb |URIs:)/ { for (i = 2; i <= NF; i++) if ($i ~ /^https?:\/\/.*\/debian\/?$/) { print $i; exit } }')}
[ -n "$mirror" ] || fail "no Debian mirror in /etc/apt; set MARVO_MIRROR"
echo "Mirror: $mirror"
debootstrap --variant=minbase --cache-dir="$cache/debootstrap" bookworm "$root" "$mirror"
mount -t proc proc "$root/proc"
mount --bind "$cache/apt" "$root/var/cache/apt/archives"
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod 755 "$root/usr/sbin/policy-rc.d"
in_root() {
    chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
        DEBIAN_FRONTEND=noninteractive "$@"
}
# The root has no /dev/pts: dpkg's output goes through no terminal.
echo 'Dpkg::Use-Pty "0";' >"$root/etc/apt/apt.conf.d/90marvolentix-check"

step "apt-get install ./$(basename "$deb")"
install -m 644 "$deb" "$root/tmp/"
in_root apt-get update
in_root apt-get install -y "/tmp/$(basename "$deb")"
in_root dpkg -s marvolentix | grep -E '^(Version|Depends|Recommends):'

step "marvolentix-cli in the Debian root"
in_root apt-get install -y --no-install-recommends locales
echo "fr_FR.UTF-8 UTF-8" >"$root/etc/locale.gen"
in_root locale-gen
words=$(in_root env LANG=fr_FR.UTF-8 marvolentix-cli lettres 80,5)
echo "marvolentix-cli lettres 80,5 -> $words"
[ "$words" = "quatre-vingts euros cinquante centimes" ] || fail "unexpected words: $words"
words=$(in_root env LANG=fr_FR.UTF-8 marvolentix-cli lettres --langue be 91)
echo "marvolentix-cli lettres --langue be 91 -> $words"
[ "$words" = "nonante et un euros zéro centime" ] || fail "unexpected words: $words"

step "The window under Xvfb in the Debian root"
in_root apt-get install -y --no-install-recommends xvfb xauth x11-utils x11-apps netpbm
# -nolisten local: no abstract socket, which the root would share with the host's X servers.
cat >"$root/tmp/screenshot.sh" <<'EOF'
#!/bin/sh
set -eu
export LANG=fr_FR.UTF-8 XDG_RUNTIME_DIR=/tmp/runtime DISPLAY=:57
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp -nolisten local >/tmp/xvfb.log 2>&1 &
xvfb=$!
trap 'kill $xvfb ${app:-} 2>/dev/null || true' EXIT
tries=0
until xdpyinfo >/dev/null 2>&1; do
    tries=$((tries + 1)); [ $tries -lt 100 ] || { echo "Xvfb did not start"; exit 1; }; sleep 0.1
done
marvolentix >/tmp/marvolentix.log 2>&1 &
app=$!
tries=0
until xwininfo -root -tree | grep -q '"Marvolentix'; do
    kill -0 $app 2>/dev/null || { echo "marvolentix ended:"; cat /tmp/marvolentix.log; exit 1; }
    tries=$((tries + 1)); [ $tries -lt 300 ] || { echo "no window after 30 s"; exit 1; }; sleep 0.1
done
sleep 2 # let the window finish drawing before the picture
kill -0 $app || { echo "marvolentix ended:"; cat /tmp/marvolentix.log; exit 1; }
xwininfo -root -tree | grep '"Marvolentix' || true
xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng >/tmp/screenshot.png
echo "marvolentix is running; its messages:"
cat /tmp/marvolentix.log
EOF
chmod 755 "$root/tmp/screenshot.sh"
in_root /tmp/screenshot.sh
cp "$root/tmp/screenshot.png" "$out/screenshot-debian12.png"
echo "Screenshot: $out/screenshot-debian12.png"

step "All checks passed"
