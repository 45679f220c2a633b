#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what a user gets: every file and
# link in the manifest, entries and metainfo that validate, an uninstall that leaves
# none of them; then the Debian package's contents and control fields.
# Usage: install_test.sh BUILD_DIR
set -uo pipefail
build="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log"; exit 1; }
manifest="$build/install_manifest.txt"

expected=(
  bin/velmoran bin/velmoran-convert lib/velmoran/velmoran lib/velmoran/README.TXT
  share/applications/velmoran-editor.desktop share/icons/hicolor/scalable/apps/velmoran.svg
  share/metainfo/io.github.velmoran.Velmoran.metainfo.xml
)
for file in "${expected[@]}"; do
  grep -qxF "$prefix/$file" "$manifest" || fail "$file is not in the manifest"
done
# Everything installed is listed.
while IFS= read -r path; do
  grep -qxF "$path" "$manifest" || fail "$path is installed but not in the manifest"
done < <(find "$prefix" ! -type d)
[ "$(readlink "$prefix/bin/velmoran")" = ../lib/velmoran/velmoran ] || fail "bin/velmoran is not the relative link"
"$prefix/bin/velmoran-convert" --help >/dev/null || fail "the installed converter does not run"

entry="$prefix/share/applications/velmoran-editor.desktop"
grep -qxF "Exec=$prefix/bin/velmoran %f" "$entry" || fail "menu entry: $(grep ^Exec= "$entry")"
grep -qxF "Icon=velmoran" "$entry" || fail "the menu entry names no icon"
if command -v desktop-file-validate >/dev/null; then
  out=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $out"
fi
if command -v appstreamcli >/dev/null; then
  out=$(appstreamcli validate --no-net "$prefix/share/metainfo/io.github.velmoran.Velmoran.metainfo.xml" 2>&1) ||
    fail "appstreamcli: $out"
else
  echo "appstreamcli is not installed (Debian's appstream package): the metainfo was not validated"
fi

cmake --build "$build" --target uninstall >"$work/uninstall.log" 2>&1 || fail "uninstall: $(cat "$work/uninstall.log")"
left=$(find "$prefix" ! -type d)
[ -z "$left" ] || fail "left after uninstall: $left"

# The Debian package.
if command -v dpkg-deb >/dev/null && command -v dpkg-shlibdeps >/dev/null; then
  if cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1; then
    deb=$(ls "$work"/package/velmoran_*.deb)
    contents=$(dpkg-deb --contents "$deb")
    for file in usr/bin/velmoran-convert usr/lib/velmoran/velmoran usr/lib/velmoran/README.TXT \
                usr/share/applications/velmoran-editor.desktop \
                usr/share/icons/hicolor/scalable/apps/velmoran.svg \
                usr/share/metainfo/io.github.velmoran.Velmoran.metainfo.xml; do
      grep -q " \./$file\$" <<<"$contents" || fail "the package lacks /$file"
    done
    grep -q " \./usr/bin/velmoran -> \.\./lib/velmoran/velmoran\$" <<<"$contents" || fail "the package lacks the /usr/bin/velmoran link"
    depends=$(dpkg-deb --field "$deb" Depends)
    for needed in qt6-qpa-plugins libqt6widgets6 libc6; do
      grep -q "$needed" <<<"$depends" || fail "Depends lacks $needed: $depends"
    done
    dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/applications/velmoran-editor.desktop |
      grep -qxF "Exec=/usr/bin/velmoran %f" || fail "the package's menu entry does not start /usr/bin/velmoran"
  else
    fail "cpack -G DEB: $(tail -20 "$work/cpack.log")"
  fi
else
  echo "dpkg-dev is not installed: the Debian package was not built"
fi

if ((failures)); then exit 1; fi
echo "install, uninstall and package checked"
