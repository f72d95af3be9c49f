#!/usr/bin/env bash
# Runs the real program on the X display in DISPLAY with a recording xdg-open first on its PATH, clicks
# the home-page link and the button 法条依据 where the design puts them, and checks that each click
# handed exactly its address to xdg-open, once. It does not start a browser.
# Usage: end_to_end_links.sh PROGRAM HOME_PAGE_ADDRESS. Exits 77 (skipped) when there is no display.
set -euo pipefail
program=$1
home=$2
legal="$home/Topic.aspx?Id=15600"

if [ -z "${DISPLAY:-}" ]; then
  echo "end_to_end_links: no DISPLAY, skipped"
  exit 77
fi

fail() {
  echo "end_to_end_links: $*" >&2
  [ -f "${log:-}" ] && sed 's/^/end_to_end_links: logged /' "$log" >&2
  exit 1
}

bin=$(mktemp -d)
log=$bin/opened
cat >"$bin/xdg-open" <<SCRIPT
#!/bin/sh
for a in "\$@"; do printf '[%s]' "\$a"; done >> '$log'
echo >> '$log'
SCRIPT
chmod +x "$bin/xdg-open"

. "$(dirname "$0")/program_window.sh"
start_program_window env PATH="$bin:$PATH" "$program"
trap 'kill $pid 2>/dev/null || true; rm -rf "$bin"' EXIT

# Waits until the log holds $1 lines; the limit only keeps a lost request from hanging ctest.
wait_for_lines() {
  for _ in $(seq 200); do
    [ -f "$log" ] && [ "$(wc -l <"$log")" -ge "$1" ] && return 0
    sleep 0.05
  done
  fail "xdg-open heard $( [ -f "$log" ] && wc -l <"$log" || echo 0) requests, not $1, within 10 s"
}

# Pixels within the client area, from the design table (twips / 15): the page box stands at 8,8 and its
# controls start inside its 1-pixel border. 主页 at 160,264 in the page, 17 high, as wide as its text;
# 法条依据按钮 at 392,208, 105x25.
link_at=(179 281)
legal_at=(453 229)
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }

click "${link_at[@]}"
wait_for_lines 1
click "${legal_at[@]}"
wait_for_lines 2
sleep 0.5  # a second request from either click would show now
expected=$(printf '[%s]\n[%s]' "$home" "$legal")
[ "$(cat "$log")" = "$expected" ] || fail "xdg-open was not asked for exactly $home, then $legal"
echo "end_to_end_links: xdg-open heard $home and $legal"

close_and_expect_clean_end
echo "end_to_end_links: passed"
