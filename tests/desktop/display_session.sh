# What the desktop tests share, sourced by each: the skips, a scratch folder removed at
# the end with every process started into pids, an Xvfb display, the failure count, and
# the wait for a window by its title.

# Skips the test (exit 77) unless every tool named is installed.
require_tools() {
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null; then
      echo "SKIP: $tool is not installed (scripts/setup installs it for the tests)"
      exit 77
    fi
  done
}

# Skips the test unless VELMORAN_TEST_FONTS holds chess fonts; sets fonts to that folder.
require_test_fonts() {
  fonts="${VELMORAN_TEST_FONTS:-}"
  if [ -z "$fonts" ] || ! ls "$fonts" 2>/dev/null | grep -qi '\.ttf$'; then
    echo "SKIP: no chess fonts in VELMORAN_TEST_FONTS (./scripts/install-fonts \$PWD/build/test-fonts)"
    exit 77
  fi
}

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Starts Xvfb on a free display and sets display to it.
start_display() {
  Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$work/display" 2>"$work/xvfb.log" &
  pids+=($!)
  for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
  display=":$(cat "$work/display")"
  [ "$display" != ":" ] || { echo "Xvfb did not start: $(cat "$work/xvfb.log")"; exit 1; }
}

# The id of the window titled $1, waiting up to 30 seconds for it.
window_titled() {
  for _ in $(seq 300); do
    local id
    id=$(DISPLAY=$display xwininfo -root -tree 2>/dev/null | grep -F "\"$1\"" | awk '{print $1}' | head -1)
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    sleep 0.1
  done
  return 1
}

# Runs the command given every tenth of a second until it succeeds, for up to $1 seconds;
# fails when it never did. A screen test waits for what it checks this way: a window
# manager and a loaded machine take their time to map a window or set a property.
wait_until() {
  local tenths=$(($1 * 10))
  shift
  for _ in $(seq "$tenths"); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}
