#!/usr/bin/env bash
# Checks that the font repair keeps what protects a font (links, hard links, owner,
# group, mode, missing write bits), says why it cannot repair a font, cleans up after
# itself, and that install-fonts takes "--" and folders whose names start with "-".
# Needs the package's builds of the fonts (VELMORAN_TEST_FONTS/as-shipped); skipped
# (exit 77) without them.
set -uo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
repair="$here/scripts/repair-chess-font"
shipped="${VELMORAN_TEST_FONTS:-}/as-shipped/MERIFONT.TTF"
if [ -z "${VELMORAN_TEST_FONTS:-}" ] || [ ! -f "$shipped" ]; then
  echo "SKIP: VELMORAN_TEST_FONTS/as-shipped/MERIFONT.TTF is missing"
  exit 77
fi
if ! /usr/bin/python3 -c "import fontTools" 2>/dev/null; then
  echo "SKIP: python3-fonttools is not installed"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
same() { cmp -s "$1" "$2"; }

# The repaired bytes of the shipped build, to compare with.
cp "$shipped" "$work/reference.ttf"
"$repair" "$work/reference.ttf" >/dev/null || fail "the reference copy is not repaired"
same "$work/reference.ttf" "$shipped" && fail "the repair changed nothing in the shipped build"
leftovers() { find "$1" -name '.repair-*' | sort; }

# A symbolic link: the font it names is repaired, the link stays a link.
mkdir "$work/link" && cp "$shipped" "$work/link/real.ttf"
ln -s real.ttf "$work/link/MERIFONT.TTF"
"$repair" "$work/link/MERIFONT.TTF" >/dev/null || fail "link: the repair failed"
[ -L "$work/link/MERIFONT.TTF" ] || fail "link: it became a regular file"
same "$work/link/real.ttf" "$work/reference.ttf" || fail "link: the font it names is not repaired"

# A second hard link: both names show the repaired font, one inode, two links.
mkdir "$work/hard" && cp "$shipped" "$work/hard/MERIFONT.TTF"
ln "$work/hard/MERIFONT.TTF" "$work/hard/other.ttf"
inode=$(stat -c %i "$work/hard/MERIFONT.TTF")
"$repair" "$work/hard/MERIFONT.TTF" >/dev/null || fail "hard link: the repair failed"
[ "$(stat -c %i:%h "$work/hard/MERIFONT.TTF")" = "$inode:2" ] || fail "hard link: split"
same "$work/hard/other.ttf" "$work/reference.ttf" || fail "hard link: the other name is not repaired"
[ -z "$(leftovers "$work/hard")" ] || fail "hard link: left $(leftovers "$work/hard")"

# Owner, group and mode stay; as root, on a font of nobody's.
mkdir "$work/owner" && cp "$shipped" "$work/owner/MERIFONT.TTF"
chmod 0640 "$work/owner/MERIFONT.TTF"
if [ "$(id -u)" -eq 0 ]; then chown 65534:65534 "$work/owner/MERIFONT.TTF"; fi
before=$(stat -c %u:%g:%a "$work/owner/MERIFONT.TTF")
"$repair" "$work/owner/MERIFONT.TTF" >/dev/null || fail "owner: the repair failed"
[ "$(stat -c %u:%g:%a "$work/owner/MERIFONT.TTF")" = "$before" ] ||
  fail "owner: $before became $(stat -c %u:%g:%a "$work/owner/MERIFONT.TTF")"
same "$work/owner/MERIFONT.TTF" "$work/reference.ttf" || fail "owner: not repaired"

# No write bits: refused, naming the font, unless --force; the mode stays either way.
# As root, and as nobody on a font of its own where setpriv can drop to it.
check_protected() {
  local who="$1" folder="$2"
  shift 2
  local font="$folder/MERIFONT.TTF"
  local out
  out=$("$@" "$repair" "$font" 2>&1)
  [ $? -eq 1 ] || fail "$who: a font without write bits was not refused"
  [ "$out" = "$font: not repaired: it has no write permission (mode 0444); give --force to repair it all the same" ] ||
    fail "$who: said '$out'"
  same "$font" "$shipped" || fail "$who: the protected font was changed"
  "$@" "$repair" --force "$font" >/dev/null || fail "$who: --force did not repair it"
  same "$font" "$work/reference.ttf" || fail "$who: --force left it unrepaired"
  [ "$(stat -c %a "$font")" = 444 ] || fail "$who: --force changed the mode"
}
mkdir "$work/protected" && cp "$shipped" "$work/protected/MERIFONT.TTF"
chmod 0444 "$work/protected/MERIFONT.TTF"
check_protected root "$work/protected"
if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null; then
  mkdir "$work/nobody" && cp "$shipped" "$work/nobody/MERIFONT.TTF"
  chmod 0444 "$work/nobody/MERIFONT.TTF"
  chown -R 65534:65534 "$work/nobody"
  chmod 0755 "$work"
  # A checkout in root's home is out of nobody's reach: nobody runs a copy of the script.
  cp "$repair" "$work/repair-chess-font" && chmod 0755 "$work/repair-chess-font"
  repair="$work/repair-chess-font" check_protected nobody "$work/nobody" setpriv --reuid=65534 --regid=65534 --clear-groups
else
  echo "not root or no setpriv: the write bits were not tried as an ordinary user"
fi

# Fonts that cannot be read: each named, with the reason.
mkdir "$work/broken"
head -c 30000 "$shipped" >"$work/broken/cut.ttf"
: >"$work/broken/empty.ttf"
out=$("$repair" "$work/broken/cut.ttf" "$work/broken/empty.ttf" 2>&1)
[ $? -eq 1 ] || fail "broken: exit status $?"
grep -qE "^$work/broken/cut.ttf: not repaired: not a font file that can be read \(30000 bytes\): .+" <<<"$out" ||
  fail "broken: the cut font said '$out'"
grep -qxF "$work/broken/empty.ttf: not repaired: an empty file, not a font" <<<"$out" ||
  fail "broken: the empty font said '$out'"

# The copies a killed repair left are removed by the next repair in that folder; one of
# a repair still running (this shell) is not.
mkdir "$work/left" && cp "$shipped" "$work/left/MERIFONT.TTF"
printf x >"$work/left/.repair-999999999-abcdef.ttf"
printf x >"$work/left/.repair-k2j4h1.ttf"
printf x >"$work/left/.repair-$$-running.ttf"
"$repair" "$work/left/MERIFONT.TTF" >/dev/null || fail "left: the repair failed"
[ "$(leftovers "$work/left")" = "$work/left/.repair-$$-running.ttf" ] ||
  fail "left: $(leftovers "$work/left")"
rm -f "$work/left/.repair-$$-running.ttf"

# Stopped with SIGTERM at any moment: the font is old or new, no copy is left.
for delay in 0.05 0.2 0.4; do
  cp "$shipped" "$work/left/MERIFONT.TTF"
  "$repair" "$work/left/MERIFONT.TTF" >/dev/null 2>&1 &
  sleep "$delay"
  kill -TERM $! 2>/dev/null
  wait $!
  { same "$work/left/MERIFONT.TTF" "$shipped" || same "$work/left/MERIFONT.TTF" "$work/reference.ttf"; } ||
    fail "stopped after ${delay}s: the font is neither old nor new"
  [ -z "$(leftovers "$work/left")" ] || fail "stopped after ${delay}s: left $(leftovers "$work/left")"
done

# "--" and folders whose names start with "-".
mkdir "$work/dash" && cd "$work/dash" || exit 1
mkdir -- -pre && cp "$shipped" -- -pre/MERIFONT.TTF
"$here/scripts/install-fonts" -pre >/dev/null || fail "install-fonts -pre failed"
cmp -s ./-pre/MERIFONT.TTF "$work/reference.ttf" || fail "install-fonts -pre did not repair the font in it"
cp "$shipped" ./-pre/MERIFONT.TTF
"$here/scripts/install-fonts" -- -pre >/dev/null || fail "install-fonts -- -pre failed"
cmp -s ./-pre/MERIFONT.TTF "$work/reference.ttf" || fail "install-fonts -- -pre did not repair"
cp "$shipped" ./-pre/-x.ttf
"$repair" -- -pre/-x.ttf >/dev/null || fail "repair -- FILE failed"
cmp -s ./-pre/-x.ttf "$work/reference.ttf" || fail "repair -- FILE did not repair"
"$repair" -x.ttf >/dev/null 2>&1
[ $? -eq 2 ] || fail "an unknown option was not refused"

if ((failures)); then
  echo "$failures failures"
  exit 1
fi
echo "all font repair checks passed"
