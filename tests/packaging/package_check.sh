#!/usr/bin/env bash
# The Debian package as a workshop's PC would get it: made by CPack from the build, its
# files unpacked into a scratch root and listed, its dependencies read, the desktop entry
# and the AppStream metainfo validated when the tools are there.
set -u
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "$1"; exit 1; }

(cd "$build" && cpack -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1) ||
    { cat "$scratch/cpack.log"; fail "cpack failed"; }
deb=$(ls "$scratch"/out/*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || fail "no package made"
dpkg-deb -x "$deb" "$scratch/root" || fail "the package does not unpack"

for f in usr/bin/torvane usr/bin/torvane-print \
         usr/share/applications/jp.torvane.Torvane.desktop \
         usr/share/metainfo/jp.torvane.Torvane.metainfo.xml \
         usr/share/icons/hicolor/scalable/apps/jp.torvane.Torvane.svg \
         usr/share/icons/hicolor/48x48/apps/jp.torvane.Torvane.png \
         usr/share/icons/hicolor/256x256/apps/jp.torvane.Torvane.png \
         usr/share/torvane/manual/index.html; do
    [ -f "$scratch/root/$f" ] || fail "missing from the package: /$f"
done
[ -x "$scratch/root/usr/bin/torvane" ] || fail "/usr/bin/torvane is not executable"
# Nothing of the build or the tests rides along.
extra=$(cd "$scratch/root" && find . -type f | grep -v -e '^./usr/bin/torvane' -e '^./usr/share/' )
[ -z "$extra" ] || fail "unexpected files: $extra"

depends=$(dpkg-deb -f "$deb" Depends)
for p in libqt6widgets6 libqt6printsupport6 libsqlite3-0 libjpeg62-turbo \
         fonts-ipafont-gothic fonts-ipafont-mincho qt6-translations-l10n; do
    grep -q "$p" <<<"$depends" || fail "the package does not depend on $p: $depends"
done

if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$scratch/root/usr/share/applications/jp.torvane.Torvane.desktop" ||
        fail "the desktop entry does not validate"
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$scratch/root/usr/share/metainfo/jp.torvane.Torvane.metainfo.xml" ||
        fail "the metainfo does not validate"
fi
echo "package $(basename "$deb") holds what it should"
