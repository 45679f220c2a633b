#!/usr/bin/env bash
# What a widget test cannot see: the windows as a window manager frames them. On an Xvfb
# display with openbox, the no-fonts window is 418 pixels high frame included, and it and
# the main window carry the program's icon (_NET_WM_ICON).
# Usage: window_frame_test.sh EDITOR
# Exits 77 (skipped) when a tool or the test fonts are missing.
set -uo pipefail
editor="$1"

source "$(dirname "$0")/display_session.sh"
require_tools Xvfb openbox xwininfo xprop
require_test_fonts
start_display
DISPLAY=$display openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
# openbox announces itself on the root window once it manages the screen.
wm_running() { DISPLAY=$display xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_until 30 wm_running || fail "openbox did not start: $(cat "$work/openbox.log")"

# Each has a runtime folder of its own, so that neither holds the other's lock.
start_editor() {
  local name="$1"
  shift
  local home="$work/home-$name"
  mkdir -p "$home/.local/share/fonts" "$home/.config" "$work/run-$name"
  chmod 700 "$work/run-$name"
  for font in "$@"; do cp "$font" "$home/.local/share/fonts/"; done
  env -i "HOME=$home" "PATH=/usr/bin:/bin" "DISPLAY=$display" "XDG_RUNTIME_DIR=$work/run-$name" \
    "LANG=C.UTF-8" "$editor" >"$work/editor-$name.log" 2>&1 &
  pids+=($!)
}

has_icon() {
  DISPLAY=$display xprop -id "$1" _NET_WM_ICON 2>/dev/null | grep -q '_NET_WM_ICON(CARDINAL) ='
}

# The outer height of a window: its own and the frame the window manager reports.
framed_height() {
  local inner extents top bottom
  inner=$(DISPLAY=$display xwininfo -id "$1" 2>/dev/null | awk '/Height:/ {print $2}')
  extents=$(DISPLAY=$display xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep '=' | sed 's/.*= //; s/,//g')
  read -r _ _ top bottom <<<"$extents"
  [ -n "${inner:-}" ] && [ -n "${top:-}" ] && echo "$inner $top $bottom"
}
framed_to() {
  local inner top bottom
  read -r inner top bottom < <(framed_height "$1") && ((inner + top + bottom == $2))
}

# No chess font: the no-fonts window, whose frame the window manager adds.
start_editor none
if id=$(window_titled "No Chess Fonts Found"); then
  # The window takes its final height once the frame is known.
  if wait_until 30 framed_to "$id" 418; then
    echo "ok: the no-fonts window is 418 pixels high framed"
  elif ! sizes=$(framed_height "$id"); then
    fail "the window manager gave the no-fonts window no frame extents"
  else
    read -r inner top bottom <<<"$sizes"
    fail "the no-fonts window is $((inner + top + bottom)) pixels high framed ($inner inside, frame $top + $bottom), not 418"
  fi
  wait_until 30 has_icon "$id" && echo "ok: the no-fonts window has the icon" || fail "the no-fonts window has no _NET_WM_ICON"
else
  fail "no window titled \"No Chess Fonts Found\" appeared"
fi

# With a chess font: the main window.
start_editor one "$fonts/MERIFONT.TTF"
if id=$(window_titled "Edit Chess Board Position"); then
  wait_until 30 has_icon "$id" && echo "ok: the main window has the icon" || fail "the main window has no _NET_WM_ICON"
else
  fail "the main window did not appear"
fi

((failures == 0))
