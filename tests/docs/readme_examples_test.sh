#!/usr/bin/env bash
# Runs every converter example of the read-me files as written, in a copy of examples/
# with the converter on the search path and the test fonts in the user's font folder,
# as README.md tells a reader to: each must succeed.
# Usage: readme_examples_test.sh CONVERTER EXAMPLES_DIR README...
# Exits 77 (skipped) without the test fonts the examples draw with.
set -uo pipefail
converter=$(readlink -f "$1") examples="$2"
shift 2

fonts="${VELMORAN_TEST_FONTS:-}"
for font in MERIFONT.TTF LEIPFONT.TTF; do
  if [ -z "$fonts" ] || [ ! -f "$fonts/$font" ]; then
    echo "SKIP: the examples draw with $font, which is not in VELMORAN_TEST_FONTS (./scripts/install-fonts \$PWD/build/test-fonts)"
    exit 77
  fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$examples" "$work/examples"
mkdir -p "$work/data/fonts" "$work/home"
cp "$fonts"/*.TTF "$work/data/fonts/"

# The sanitizer suite's settings reach the examples too, its suppressions among them.
sanitizer_settings=()
for name in ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS; do
  if [ -n "${!name:-}" ]; then sanitizer_settings+=("$name=${!name}"); fi
done

failures=0
count=0
for readme in "$@"; do
  # Each example: a line four spaces in that starts with the converter's name, and the
  # lines after it while one ends with a backslash.
  while IFS= read -r -d '' command; do
    count=$((count + 1))
    if ! out=$(cd "$work/examples" &&
               env -i HOME="$work/home" XDG_DATA_HOME="$work/data" LANG=C.UTF-8 "${sanitizer_settings[@]}" \
                   PATH="$(dirname "$converter"):/usr/bin:/bin" bash -c "$command" 2>&1); then
      echo "FAIL: $(basename "$readme"): $command"
      echo "$out" | sed 's/^/    /'
      failures=$((failures + 1))
    fi
  done < <(awk '
    continued { sub(/^ +/, " "); line = line $0; if (!sub(/\\$/, "", line)) { printf "%s%c", line, 0; continued = 0 }; next }
    /^    velmoran-convert / { line = substr($0, 5); if (sub(/\\$/, "", line)) continued = 1; else printf "%s%c", line, 0 }
  ' "$readme")
done

# A change of the read-me's layout must not leave the test with nothing to run.
if ((count < 10)); then
  echo "FAIL: only $count examples found in $*"
  failures=$((failures + 1))
fi
((failures == 0)) && echo "all $count examples ran"
((failures == 0))
