# Sourced by the package tests. expect_window PROGRAM TITLE waits for the window titled TITLE of the program
# started as PROGRAM and prints its X id.
expect_window() {
  local program=$1 title=$2 wid=
  for _ in $(seq 300); do
    wid=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n 1) || true
    [ -n "$wid" ] && break
    kill -0 "$program" 2>/dev/null || fail "the program ended without showing its window"
    sleep 0.1
  done
  [ -n "$wid" ] || fail "no window titled $title"
  echo "$wid"
}

# expect_window_then_close: waits for the window titled $2 of the program started as $1, closes it
# as its close box does, and checks that the program then ends with status 0. Needs fail() and DISPLAY.
expect_window_then_close() {
  local program=$1 title=$2 wid= status=0
  wid=$(expect_window "$program" "$title") || exit 1

  python3 "$(dirname "${BASH_SOURCE[0]}")/close_window.py" "$wid"
  for _ in $(seq 300); do
    kill -0 "$program" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$program" 2>/dev/null; then
    if xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1; then
      fail "the window did not close when asked"
    fi
    fail "the window closed but the program did not end"
  fi
  wait "$program" || status=$?
  [ "$status" -eq 0 ] || fail "the program ended with status $status"
}
