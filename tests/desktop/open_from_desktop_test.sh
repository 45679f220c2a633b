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

source "$(dirname "$0")/display_session.sh"
require_tools Xvfb xdg-open gio xwininfo xprop
require_test_fonts

home="$work/home"
mkdir -p "$home/.local/share" "$home/.local/bin" "$home/.config" "$work/run"
chmod 700 "$work/run"
ln -s "$fonts" "$home/.local/share/fonts"

start_display

# A session that names no desktop: xdg-open takes its generic road.
session=(env -i "HOME=$home" "PATH=$home/.local/bin:/usr/local/bin:/usr/bin:/bin" "DISPLAY=$display"
         "XDG_RUNTIME_DIR=$work/run" "XDG_DATA_DIRS=/usr/local/share:/usr/share" "LANG=C.UTF-8")

board="$work/boards/game.brd"
mkdir -p "$work/boards"
printf 'Chess Merida\r\n' >"$board"
for line in '!""""""""#' '$tMvWlVmT%' '$OoOoOoOo%' '$ + + + +%' '$+ + + + %' \
            '$ + + + +%' '$+ + + + %' '$pPpPpPpP%' '$RnBqKbNr%' '/(((((((()'; do
  printf '%s\r\n' "$line" >>"$board"
done
caption="Edit Chess Board Position: [game]"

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
  if window=$(window_titled "$caption"); then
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
