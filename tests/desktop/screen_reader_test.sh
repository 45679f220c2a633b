#!/usr/bin/env bash
# The editor as a screen reader meets it: a real AT-SPI bus (at-spi2-core) on a session
# bus of its own, under Xvfb, read and driven through pyatspi by screen_reader_check.py.
# Usage: screen_reader_test.sh EDITOR
# Exits 77 (skipped) when a tool, pyatspi or the test fonts are missing.
set -uo pipefail
editor="$1"
here="$(cd "$(dirname "$0")" && pwd)"

source "$here/display_session.sh"
require_tools Xvfb dbus-run-session
if [ ! -x /usr/libexec/at-spi-bus-launcher ] || ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null; then
  echo "SKIP: at-spi2-core or python3-pyatspi is not installed (scripts/setup installs them for the tests)"
  exit 77
fi
require_test_fonts
start_display

# The editor in a folder of its own, whose settings skip the introduction and show the
# indicator boxes, with one chess font in the user's font folder.
home="$work/home"
mkdir -p "$work/exe" "$home/.local/share/fonts" "$home/.config" "$home/run"
chmod 700 "$home/run"
cp "$editor" "$work/exe/velmoran"
printf '[Options]\r\nIntro=0\r\nNotationBoxes=1\r\n' >"$work/exe/VELMORAN.INI"
cp "$fonts/MERIFONT.TTF" "$home/.local/share/fonts/"

env -i "PATH=/usr/bin:/bin" "DISPLAY=$display" "HOME=$home" \
  dbus-run-session -- /usr/bin/python3 "$here/screen_reader_check.py" "$work/exe/velmoran" "$home" \
  2> >(grep -v -e 'dbus-daemon' -e 'SpiRegistry' >&2)
