#!/bin/sh
# Usage: scripts/check-package.sh BUILD_DIR   (builds the Debian package of a configured, built tree, checks its
# files against the install rules, runs lintian, installs it into a private root and runs the installed editor)
set -eu

BUILD=${1:?usage: scripts/check-package.sh BUILD_DIR}
BUILD=$(cd "$BUILD" && pwd)
for tool in dpkg-deb dpkg lintian cpack; do
    command -v "$tool" >/dev/null 2>&1 || { echo "check-package: $tool is missing; run scripts/install-deps.sh" >&2; exit 1; }
done

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# A package of its own in a private folder, so that a test run never leaves one in the tree.
(cd "$BUILD" && cpack -G DEB -B "$WORK/out" >"$WORK/cpack.log" 2>&1) || { cat "$WORK/cpack.log" >&2; exit 1; }
DEB=$(ls "$WORK"/out/zorpatch3d_*_amd64.deb 2>/dev/null | head -n 1)
[ -n "$DEB" ] || { echo "check-package: cpack wrote no zorpatch3d_VERSION_amd64.deb" >&2; ls -R "$WORK/out" >&2; exit 1; }
echo "check-package: built $(basename "$DEB")"

# Every file the install rules promise, and nothing outside /usr.
dpkg-deb -c "$DEB" | awk '{print $6}' | sed 's|^\./|/|' >"$WORK/files"
status=0
for f in /usr/bin/ZorPatch3D \
    /usr/share/applications/example.zorlight.ZorPatch3D.desktop \
    /usr/share/metainfo/example.zorlight.ZorPatch3D.metainfo.xml \
    /usr/share/mime/packages/zorpatch3d.xml \
    /usr/share/man/man1/ZorPatch3D.1.gz \
    /usr/share/doc/zorpatch3d/copyright \
    /usr/share/doc/zorpatch3d/changelog.gz \
    /usr/share/icons/hicolor/scalable/apps/example.zorlight.ZorPatch3D.svg \
    /usr/share/icons/hicolor/16x16/apps/example.zorlight.ZorPatch3D.png \
    /usr/share/icons/hicolor/48x48/apps/example.zorlight.ZorPatch3D.png \
    /usr/share/icons/hicolor/256x256/apps/example.zorlight.ZorPatch3D.png; do
    grep -qx "$f" "$WORK/files" || { echo "check-package: $f is missing from the package" >&2; status=1; }
done
if grep -v '^/usr/' "$WORK/files" | grep -v '^/$' | grep -q .; then
    echo "check-package: files outside /usr:" >&2
    grep -v '^/usr/' "$WORK/files" | grep -v '^/$' >&2
    status=1
fi
for dep in fonts-noto-cjk libola1 libdxflib3 qml-module-qtquick-controls2 libqt5quick5; do
    dpkg-deb -f "$DEB" Depends | grep -q "$dep" || { echo "check-package: Depends lacks $dep" >&2; status=1; }
done

# Errors fail the check; warnings are printed for the reader.
lintian --tag-display-limit 0 "$DEB" >"$WORK/lintian.log" 2>&1 || true
grep -v 'running with root privileges' "$WORK/lintian.log" || true
if grep -q '^E:' "$WORK/lintian.log"; then
    echo "check-package: lintian reports errors" >&2
    status=1
fi

# Installed through dpkg into a root of its own; the libraries come from this system.
ROOT="$WORK/root"
mkdir -p "$ROOT/var/lib/dpkg/info" "$ROOT/var/lib/dpkg/updates" "$ROOT/var/log"
: >"$ROOT/var/lib/dpkg/status"
dpkg --root="$ROOT" --log="$ROOT/var/log/dpkg.log" --force-depends --force-not-root --force-script-chrootless \
    -i "$DEB" >"$WORK/dpkg.log" 2>&1 || { cat "$WORK/dpkg.log" >&2; exit 1; }
version=$(QT_QPA_PLATFORM=offscreen "$ROOT/usr/bin/ZorPatch3D" --version)
echo "check-package: installed editor says: $version"
case "$version" in
    "ZorPatch3D "[0-9]*) ;;
    *) echo "check-package: the installed editor did not give its version" >&2; status=1 ;;
esac
exit $status
