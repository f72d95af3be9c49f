#!/usr/bin/env bash
# The program as the .deb installs it starts and shows its window, and ends when the window is
# closed: deb_start_test.sh DEB TITLE. Needs DISPLAY (tools/test.sh starts a virtual one).
set -euo pipefail
deb=$1 title=$2
if [ -z "${DISPLAY:-}" ]; then echo "no DISPLAY: skipped"; exit 77; fi
fail() { echo "deb_program_starts: $*" >&2; exit 1; }

root=$(mktemp -d)
pid=
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid"; wait "$pid" 2>/dev/null || true; fi
  rm -rf "$root"
}
trap cleanup EXIT
dpkg-deb -x "$deb" "$root"

"$root/usr/bin/shoulifei" &
pid=$!
wid=
for _ in $(seq 300); do
  wid=$(xdotool search --all --onlyvisible --pid "$pid" --name "^$title\$" 2>/dev/null | head -n 1) || true
  [ -n "$wid" ] && break
  kill -0 "$pid" 2>/dev/null || fail "the program ended without showing its window"
  sleep 0.1
done
[ -n "$wid" ] || fail "no window titled $title"

python3 "$(dirname "$0")/close_window.py" "$wid"
for _ in $(seq 300); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  if xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1; then
    fail "the window did not close when asked"
  fi
  fail "the window closed but the program did not end"
fi
status=0
wait "$pid" || status=$?
pid=
[ "$status" -eq 0 ] || fail "the program ended with status $status"
echo "deb_program_starts: the window $title came up and closed"
