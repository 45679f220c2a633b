#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what a user gets: every file and
# link in the manifest, entries and metainfo that validate, manual pages, completion,
# the font installer and the read-me as installed, an uninstall that leaves none of
# them and none of the folders it made; then the Debian package's contents and control
# fields, and lintian's verdict.
# Usage: install_test.sh BUILD_DIR
set -uo pipefail
build="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

prefix="$work/prefix"
# A folder that was there before, with a file of someone else's: it stays.
mkdir -p "$prefix/share/applications"
echo "[Desktop Entry]" >"$prefix/share/applications/other.desktop"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log"; exit 1; }
manifest="$build/install_manifest.txt"

expected=(
  bin/velmoran bin/velmoran-convert lib/velmoran/velmoran lib/velmoran/README.TXT
  lib/velmoran/modules/velmoran-drawing.so
  share/applications/velmoran-editor.desktop share/icons/hicolor/scalable/apps/velmoran.svg
  share/metainfo/io.github.velmoran.Velmoran.metainfo.xml
  bin/velmoran-install-fonts lib/velmoran/install-fonts lib/velmoran/repair-chess-font
  share/man/man1/velmoran.1.gz share/man/man1/velmoran-convert.1.gz share/man/man1/velmoran-install-fonts.1.gz
  share/doc/velmoran/copyright share/doc/velmoran/changelog.gz
  share/bash-completion/completions/velmoran-convert
)
for file in "${expected[@]}"; do
  grep -qxF "$prefix/$file" "$manifest" || fail "$file is not in the manifest"
done
# Everything installed is listed.
while IFS= read -r path; do
  grep -qxF "$path" "$manifest" || fail "$path is installed but not in the manifest"
done < <(find "$prefix" ! -type d ! -name other.desktop)
[ "$(readlink "$prefix/bin/velmoran")" = ../lib/velmoran/velmoran ] || fail "bin/velmoran is not the relative link"
"$prefix/bin/velmoran-convert" --help >/dev/null || fail "the installed converter does not run"
# The installed converter draws a picture of the board alone itself, and finds its
# drawing part for an SVG and for a picture with an arrow.
if [ -n "${VELMORAN_TEST_FONTS:-}" ] && [ -f "$VELMORAN_TEST_FONTS/MERIFONT.TTF" ]; then
  for output in plain.png arrow.png drawn.svg; do
    extra=()
    [ "$output" = arrow.png ] && extra=(--arrow e2e4)
    "$prefix/bin/velmoran-convert" --font-file "$VELMORAN_TEST_FONTS/MERIFONT.TTF" --fen 8/8/8/8/8/8/8/K6k \
      "${extra[@]}" -o "$work/$output" 2>"$work/draw.log" ||
      fail "the installed converter does not draw $output: $(cat "$work/draw.log")"
  done
  for output in plain.png arrow.png; do
    [ "$(head -c 8 "$work/$output" | od -An -tx1 | tr -d ' ')" = 89504e470d0a1a0a ] ||
      fail "the installed converter's $output is no PNG"
  done
  grep -q "<svg" "$work/drawn.svg" || fail "the installed converter's SVG holds no <svg>"
fi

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

# The manual pages read without a warning, and the converter's names every option of
# its --help.
for page in velmoran velmoran-convert velmoran-install-fonts; do
  out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$prefix/share/man/man1/$page.1.gz" 2>&1 >/dev/null)
  [ -z "$out" ] || fail "man $page: $out"
done
manual=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$prefix/share/man/man1/velmoran-convert.1.gz" 2>/dev/null)
options=$("$prefix/bin/velmoran-convert" --help | grep -oE '^ {4}(-[a-z], )?--[a-z-]+' | grep -oE -- '--[a-z-]+')
[ -n "$options" ] || fail "no options found in velmoran-convert --help"
for option in $options; do
  grep -qe "$option" <<<"$manual" || fail "the manual page of velmoran-convert lacks $option"
done

# The read-me as installed names the installer by its installed name, which is there.
readme="$prefix/lib/velmoran/README.TXT"
grep -q "scripts/" "$readme" && fail "the installed README.TXT names scripts of a checkout: $(grep -n scripts/ "$readme")"
grep -q "velmoran-install-fonts" "$readme" || fail "the installed README.TXT does not name velmoran-install-fonts"
for command in $(grep -oE 'velmoran-[a-z-]+' "$readme" | sort -u); do
  [ -x "$prefix/bin/$command" ] || fail "README.TXT names $command, which is not installed"
done

# The installer on the search path finds its repair helper through its link: it
# repairs a font as the package ships it.
shipped=$(ls "${VELMORAN_TEST_FONTS:-/nonexistent}"/as-shipped/MERIFONT.TTF 2>/dev/null)
if [ -n "$shipped" ]; then
  cp "$shipped" "$work/MERIFONT.TTF"
  out=$("$prefix/bin/velmoran-install-fonts" --repair "$work/MERIFONT.TTF" 2>&1) ||
    fail "velmoran-install-fonts --repair: $out"
  cmp -s "$shipped" "$work/MERIFONT.TTF" && fail "velmoran-install-fonts --repair left the shipped font as it was"
else
  echo "no fonts as shipped in VELMORAN_TEST_FONTS: the installed font installer was not run"
fi

# Completion: options from --help, the formats, the fonts --list-fonts finds.
complete_line() {
  bash -c 'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _velmoran_convert
           printf "%s\n" "${COMPREPLY[@]}"' _ "$prefix/share/bash-completion/completions/velmoran-convert" \
    "$prefix/bin/velmoran-convert" "$@"
}
[ "$(complete_line --to | sort | tr '\n' ' ')" = "--to " ] || fail "completion of --to: $(complete_line --to)"
[ "$(complete_line --to p | sort | tr '\n' ' ')" = "pdf png " ] || fail "completion of --to p: $(complete_line --to p)"
[ "$(complete_line --page "" | sort | tr '\n' ' ')" = "a4 letter " ] || fail "completion of --page: $(complete_line --page "")"
if [ -n "${VELMORAN_TEST_FONTS:-}" ] && [ -f "$VELMORAN_TEST_FONTS/MERIFONT.TTF" ]; then
  faces=$(complete_line --font-dir "$VELMORAN_TEST_FONTS" --font "Chess Me")
  grep -qxF "Chess Merida" <<<"$faces" || fail "completion of --font \"Chess Me\": $faces"
fi

cmake --build "$build" --target uninstall >"$work/uninstall.log" 2>&1 || fail "uninstall: $(cat "$work/uninstall.log")"
left=$(find "$prefix" -mindepth 1 ! -path "$prefix/share" ! -path "$prefix/share/applications" ! -name other.desktop)
[ -z "$left" ] || fail "left after uninstall: $left"
[ -f "$prefix/share/applications/other.desktop" ] || fail "the uninstall removed a folder or file that was there before"

# The Debian package.
if command -v dpkg-deb >/dev/null && command -v dpkg-shlibdeps >/dev/null; then
  if cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1; then
    deb=$(ls "$work"/package/velmoran_*.deb)
    contents=$(dpkg-deb --contents "$deb")
    for file in usr/bin/velmoran-convert usr/lib/velmoran/velmoran usr/lib/velmoran/README.TXT \
                usr/lib/velmoran/modules/velmoran-drawing.so \
                usr/share/applications/velmoran-editor.desktop \
                usr/share/icons/hicolor/scalable/apps/velmoran.svg \
                usr/share/metainfo/io.github.velmoran.Velmoran.metainfo.xml; do
      grep -q " \./$file\$" <<<"$contents" || fail "the package lacks /$file"
    done
    grep -q " \./usr/bin/velmoran -> \.\./lib/velmoran/velmoran\$" <<<"$contents" || fail "the package lacks the /usr/bin/velmoran link"
    depends=$(dpkg-deb --field "$deb" Depends)
    for needed in qt6-qpa-plugins libqt6widgets6 libc6 libdeflate0; do
      grep -q "$needed" <<<"$depends" || fail "Depends lacks $needed: $depends"
    done
    dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/applications/velmoran-editor.desktop |
      grep -qxF "Exec=/usr/bin/velmoran %f" || fail "the package's menu entry does not start /usr/bin/velmoran"
    grep -q "python3-fonttools" <<<"$depends" || fail "Depends lacks python3-fonttools: $depends"
    grep -q "qt6-wayland" <<<"$(dpkg-deb --field "$deb" Recommends)" || fail "qt6-wayland is not recommended"
    [ "$(dpkg-deb --field "$deb" Section)" = graphics ] || fail "section $(dpkg-deb --field "$deb" Section)"
    if command -v lintian >/dev/null; then
      # Errors and warnings fail; lintian's notes about running as root do not count.
      if ! out=$(lintian --fail-on error,warning "$deb" 2>&1); then
        fail "lintian: $(grep -v 'root privileges' <<<"$out")"
      fi
    else
      echo "lintian is not installed: the package was not checked by it"
    fi
  else
    fail "cpack -G DEB: $(tail -20 "$work/cpack.log")"
  fi
else
  echo "dpkg-dev is not installed: the Debian package was not built"
fi

if ((failures)); then exit 1; fi
echo "install, uninstall and package checked"
