# Sourced by the end-to-end scripts: waits for the window manager, starts the program and finds its
# window 计算受理费. Needs fail(); sets pid and window.
export LANG=C.UTF-8 LC_ALL=C.UTF-8  # xdotool matches the Chinese title only in a UTF-8 locale

# start_program_window COMMAND...: the window manager may still be starting, and the close request at
# the end goes through it.
start_program_window() {
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
  done
  "$@" &
  pid=$!
  trap 'kill $pid 2>/dev/null || true' EXIT  # a caller may widen it
  window=
  for _ in $(seq 200); do
    window=$(xdotool search --onlyvisible --name '^计算受理费$' 2>/dev/null | head -1) || true
    [ -n "$window" ] && break
    kill -0 "$pid" 2>/dev/null || fail "the program ended before it showed its window"
    sleep 0.05
  done
  [ -n "$window" ] || fail "no window 计算受理费 within 10 s"
  sleep 0.5  # the program centres the window again once the window manager has framed it
}

# Closes the window by the window manager's Alt+F4, the same request as the frame's close box, and
# checks that the program then ends with status 0.
close_and_expect_clean_end() {
  xdotool windowactivate --sync "$window" 2>/dev/null || true
  xdotool key alt+F4
  for _ in $(seq 200); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  kill -0 "$pid" 2>/dev/null && fail "the program still runs 10 s after its window was closed"
  local status=0
  wait "$pid" || status=$?
  [ "$status" = 0 ] || fail "the program ended with status $status"
}
