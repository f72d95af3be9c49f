#!/usr/bin/env bash
# Makes the README's pictures from the real programs: the Linux program and the Windows program under
# Wine, each on a private virtual display, with an amount typed and 计算 pressed as a user would.
# Writes docs/linux.png and docs/windows.png. Needs both builds (tools/test.sh, or the presets).
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/display.sh
linux=build/linux/app/shoulifei windows=build/windows/app/shoulifei.exe
for program in "$linux" "$windows"; do
  [ -x "$program" ] || [ -f "$program" ] || { echo "screenshots: no $program: build it first" >&2; exit 1; }
done
mkdir -p docs
export LANG=C.UTF-8 LC_ALL=C.UTF-8  # xdotool matches the Chinese title only in a UTF-8 locale

# shoot OUTPUT COMMAND...: starts the program, waits for its window, types the amount in 标的额 and
# presses 计算 (their centres from the design table: twips / 15, inside the page's border), then takes
# the window with its frame.
shoot() {
  local out=$1 window= pid
  shift
  "$@" >/dev/null 2>&1 &
  pid=$!
  for _ in $(seq 600); do
    window=$(xdotool search --onlyvisible --name '^计算受理费$' 2>/dev/null | head -1) || true
    [ -n "$window" ] && break
    sleep 0.05
  done
  [ -n "$window" ] || { echo "screenshots: no window 计算受理费 from $*" >&2; kill "$pid"; exit 1; }
  sleep 1
  xdotool mousemove --window "$window" 205 106 click 1
  sleep 0.3
  xdotool type --delay 40 "500000"
  xdotool mousemove --window "$window" 141 229 click 1
  sleep 0.5
  xdotool mousemove 0 0  # no tooltip or hover in the picture
  sleep 0.5
  import -frame -window "$window" "$out"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  echo "screenshots: $out"
}

start_virtual_display 1024x640
shoot docs/linux.png "$linux"
stop_virtual_display

start_virtual_display 1024x640
(
  # A prefix of its own: the tests' one may be in use, and Wine's windows share their prefix's focus.
  use_wine_prefix "$PWD/build/wine-screenshots"
  shoot docs/windows.png wine "$windows"
  wineserver -k || true
)
stop_virtual_display
