#!/usr/bin/env bash
# The real Linux program as a screen reader meets it: its whole accessible tree read through AT-SPI on a
# session bus and an accessibility bus of the test's own, compared with the expected tree, and the
# link's default action, which must open the home page through the recording xdg-open first on PATH.
# Usage: accessible_tree.sh PROGRAM EXPECTED_TREE ADDRESS OPENED_LOG. Exits 77 (skipped) without a display.
set -euo pipefail
program=$1 expected=$2 address=$3 opened=$4
here=$(dirname "$0")

if [ -z "${DISPLAY:-}" ]; then
  echo "accessible_tree: no DISPLAY, skipped"
  exit 77
fi
if [ -z "${SLF_IN_SESSION_BUS:-}" ]; then
  # A bus of its own: nothing of the desktop's, and nothing left behind.
  exec env SLF_IN_SESSION_BUS=1 dbus-run-session -- "$0" "$@" 2> >(grep -v 'Failed to set fd limit' >&2)
fi

fail() {
  echo "accessible_tree: $*" >&2
  exit 1
}
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
launcher=$!
rm -f "$opened"
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LANG=C.UTF-8 "$program" 2>/dev/null &
pid=$!
trap 'kill $pid $launcher 2>/dev/null || true' EXIT

# Debian's Python, which has the AT-SPI bindings.
told=$(/usr/bin/python3 "$here/accessible_tree.py" shoulifei --press "$address") ||
  fail "the tree could not be read"
if ! diff <(cat "$expected") <(echo "$told") >&2; then
  fail "the accessible tree is not the expected one (< expected, > told)"
fi
for _ in $(seq 100); do
  [ -s "$opened" ] && break
  sleep 0.05
done
[ "$(cat "$opened" 2>/dev/null)" = "[$address]" ] ||
  fail "the link's default action opened '$(cat "$opened" 2>/dev/null)', not [$address]"
kill -0 $pid 2>/dev/null || fail "the program ended"
echo "accessible_tree: the whole tree is told, and the link's action opens $address"
