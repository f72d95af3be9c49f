#!/usr/bin/env bash
# The real program started as a desktop's launcher starts it, with a startup id in its environment: it
# tells the desktop with that id that its start is over, and what it starts itself (the link's xdg-open,
# here a recording one first on PATH) does not inherit the id.
# Usage: startup_notice.sh PROGRAM LISTENER HOME_PAGE_ADDRESS. Exits 77 (skipped) when there is no display.
set -euo pipefail
program=$1
listener=$2
home=$3

if [ -z "${DISPLAY:-}" ]; then
  echo "startup_notice: no DISPLAY, skipped"
  exit 77
fi

fail() {
  echo "startup_notice: $*" >&2
  exit 1
}

bin=$(mktemp -d)
log=$bin/opened
cat >"$bin/xdg-open" <<SCRIPT
#!/bin/sh
echo "[\$1] \${DESKTOP_STARTUP_ID-none}" >> '$log'
SCRIPT
chmod +x "$bin/xdg-open"

id="shoulifei-test-$$_TIME0"
"$listener" 20 >"$bin/heard" &
listener_pid=$!
trap 'kill $listener_pid 2>/dev/null || true; rm -rf "$bin"' EXIT
for _ in $(seq 100); do
  grep -q listening "$bin/heard" 2>/dev/null && break
  sleep 0.05
done

. "$(dirname "$0")/program_window.sh"
start_program_window env PATH="$bin:$PATH" DESKTOP_STARTUP_ID="$id" "$program"
trap 'kill $pid $listener_pid 2>/dev/null || true; rm -rf "$bin"' EXIT
wait "$listener_pid" || fail "the desktop heard no startup notification"
heard=$(sed -n 2p "$bin/heard")
[ "$heard" = "remove: ID=$id" ] || fail "the desktop heard '$heard', not 'remove: ID=$id'"
echo "startup_notice: the desktop heard '$heard'"

# 主页 at 160,264 in the page box, which stands at 8,8 with a 1-pixel border (twips / 15).
xdotool mousemove --window "$window" 179 281 click 1
for _ in $(seq 200); do
  [ -s "$log" ] && break
  sleep 0.05
done
[ "$(cat "$log" 2>/dev/null)" = "[$home] none" ] ||
  fail "xdg-open heard '$(cat "$log" 2>/dev/null)', not '[$home] none': the id went on to what the program started"
echo "startup_notice: xdg-open was started without the id"
# Left over the link, the pointer would move over the next window that opens in the same place.
xdotool mousemove 0 0

close_and_expect_clean_end
echo "startup_notice: passed"
