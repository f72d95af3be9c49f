#!/usr/bin/env bash
# The program as the .deb installs it starts and shows its window, and ends when the window is
# closed: deb_start_test.sh DEB TITLE. Needs DISPLAY (tools/test.sh starts a virtual one).
set -euo pipefail
deb=$1 title=$2
if [ -z "${DISPLAY:-}" ]; then echo "no DISPLAY: skipped"; exit 77; fi
. "$(dirname "$0")/expect_window.sh"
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
expect_window_then_close "$pid" "$title"
pid=
echo "deb_program_starts: the window $title came up and closed"
