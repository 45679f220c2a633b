#!/usr/bin/env bash
# After the association, a board file opened the way a desktop opens it starts the real
# editor with that file: through the generic xdg-open (no desktop named, as under a bare
# window manager) and through gio, on an Xvfb display. The editor is seen to open the
# file by its window caption. Cases: the program at a plain path, and at a path that
# needs quoting with the launcher link in ~/.local/bin.
# Usage: open_from_desktop_test.sh EDITOR ASSOCIATE README
# Exits 77 (skipped) when a tool or the test fonts are missing.
set -uo pipefail
editor="$1" associate="$2" readme="$3"

for tool in Xvfb xdg-open gio xwininfo xprop; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (scripts/setup installs it for the tests)"
    exit 77
  fi
done
fonts="${VELMORAN_TEST_FONTS:-}"
if [ -z "$fonts" ] || ! ls "$fonts" 2>/dev/null | grep -qi '\.ttf$'; then
  echo "SKIP: no chess fonts in VELMORAN_TEST_FONTS (./scripts/install-fonts \$PWD/build/test-fonts)"
  exit 77
fi

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
home="$work/home"
mkdir -p "$home/.local/share" "$home/.local/bin" "$home/.config" "$work/run"
chmod 700 "$work/run"
ln -s "$fonts" "$home/.local/share/fonts"

Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
display=":$(cat "$work/display")"
[ "$display" != ":" ] || { echo "Xvfb did not start: $(cat "$work/xvfb.log")"; exit 1; }

# A session that names no desktop: xdg-open takes its generic road.
session=(env -i "HOME=$home" "PATH=$home/.local/bin:/usr/local/bin:/usr/bin:/bin" "DISPLAY=$display"
         "XDG_RUNTIME_DIR=$work/run" "XDG_DATA_DIRS=/usr/local/share:/usr/share" "LANG=C.UTF-8")
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

board="$work/boards/game.brd"
mkdir -p "$work/boards"
printf 'Chess Merida\r\n' >"$board"
for line in '!""""""""#' '$tMvWlVmT%' '$OoOoOoOo%' '$ + + + +%' '$+ + + + %' \
            '$ + + + +%' '$+ + + + %' '$pPpPpPpP%' '$RnBqKbNr%' '/(((((((()'; do
  printf '%s\r\n' "$line" >>"$board"
done
caption="Edit Chess Board Position: [game]"

# The id of the editor window captioned $caption, waiting up to 30 seconds for it.
editor_window() {
  for _ in $(seq 300); do
    local id
    id=$(DISPLAY=$display xwininfo -root -tree 2>/dev/null | grep -F "\"$caption\"" | awk '{print $1}' | head -1)
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    sleep 0.1
  done
  return 1
}

# Ends the editor that shows the window, by the process id the window carries.
close_editor() {
  local pid
  pid=$(DISPLAY=$display xprop -id "$1" _NET_WM_PID | awk '{print $3}')
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || return 0; sleep 0.1; done
  kill -9 "$pid" 2>/dev/null
}

# Opens the board file with the launcher named, and checks that the editor shows it.
open_with() {
  local label="$1"; shift
  "${session[@]}" "$@" "$board" >"$work/launcher.log" 2>&1 &
  local launcher=$!
  local window
  if window=$(editor_window); then
    close_editor "$window"
  else
    fail "$label: no editor window showed $board ($(cat "$work/launcher.log"))"
  fi
  # The generic xdg-open waits for the editor; gio returns at once.
  for _ in $(seq 50); do kill -0 "$launcher" 2>/dev/null || break; sleep 0.1; done
  kill "$launcher" 2>/dev/null
  wait "$launcher" 2>/dev/null
}

check_case() {
  local label="$1" program="$2" exec_line="$3"
  cp "$editor" "$program"
  cp "$readme" "$(dirname "$program")/README.TXT"
  # A settings file without the introduction, so the board file opens at once.
  printf '[Options]\r\nIntro=0\r\n' >"$(dirname "$program")/VELMORAN.INI"
  if ! out=$("${session[@]}" "$associate" "$program" 2>&1); then
    fail "$label: the association failed: $out"
    return
  fi
  local entry="$home/.local/share/applications/velmoran.desktop"
  grep -qxF "Exec=$exec_line %f" "$entry" || fail "$label: $(grep '^Exec=' "$entry")"
  open_with "$label, generic xdg-open" xdg-open
  open_with "$label, gio open" gio open
}

mkdir -p "$work/plain" "$work/Velmoran Editor"
check_case "plain path" "$work/plain/velmoran" "$work/plain/velmoran"
ln -s "$work/Velmoran Editor/velmoran" "$home/.local/bin/velmoran"
check_case "path with a blank, launcher in ~/.local/bin" "$work/Velmoran Editor/velmoran" "$home/.local/bin/velmoran"

if ((failures)); then exit 1; fi
echo "the generic xdg-open and gio both opened the board file in the editor"
