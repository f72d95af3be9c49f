#!/usr/bin/env bash
# Runs the real program on the X display in DISPLAY (Xvfb and a window manager): finds its window,
# checks its size and place, types an amount, presses 计算, reads both fee boxes back through the
# clipboard, takes a screenshot and closes the window by the window manager, as a user would.
# Usage: end_to_end.sh PROGRAM OUTPUT_DIR. Exits 77 (skipped) when there is no display.
set -euo pipefail
program=$1
out=${2:-.}

if [ -z "${DISPLAY:-}" ]; then
  echo "end_to_end: no DISPLAY, skipped"
  exit 77
fi

fail() {
  echo "end_to_end: $*" >&2
  exit 1
}

. "$(dirname "$0")/program_window.sh"
start_program_window "$program"
info=$(xwininfo -id "$window")
field() { echo "$info" | awk -F: -v key="$1" '$1 ~ key {gsub(/ /, "", $2); print $2}'; }
x=$(field 'Absolute upper-left X') y=$(field 'Absolute upper-left Y')
width=$(field '^ *Width') height=$(field '^ *Height')
root=$(xwininfo -root)
screen_width=$(echo "$root" | awk -F: '/^ *Width/ {gsub(/ /, "", $2); print $2}')
screen_height=$(echo "$root" | awk -F: '/^ *Height/ {gsub(/ /, "", $2); print $2}')
echo "end_to_end: client area ${width}x${height} at $x,$y on ${screen_width}x${screen_height}"
[ "$width" = 677 ] && [ "$height" = 382 ] || fail "client area ${width}x${height}, not 677x382"
# The frame is centred, so the client area sits a title bar's half below the centre.
dx=$(( 2 * x + width - screen_width )) dy=$(( 2 * y + height - screen_height ))
[ ${dx#-} -le 4 ] || fail "not centred across: client at x $x"
[ ${dy#-} -le 48 ] || fail "not centred down: client at y $y"

# Pixel centres within the client area, from the design table (twips / 15): the page box stands at
# 8,8 and its controls start inside its 1-pixel border.
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep 0.2; }
# The clipboard is given a mark first and read until the program's copy has replaced it: on a loaded
# machine the copy can take longer than any fixed wait.
read_box() {
  printf '%s' '<not copied>' | xclip -selection clipboard
  click "$1" "$2"
  xdotool key --clearmodifiers ctrl+a ctrl+c
  local text='<not copied>'
  for _ in $(seq 50); do
    text=$(xclip -o -selection clipboard 2>/dev/null) || text='<not copied>'
    [ "$text" != '<not copied>' ] && break
    sleep 0.1
  done
  printf '%s' "$text"
}
amount_at=(205 106)  # 标的额: 136,88 121x18
calculate_at=(141 229)  # 计算按钮: 80,208 105x25
fee_at=(501 98)  # 受理费: 432,80 121x18
half_at=(501 122)  # 受理费减半: 432,104 121x18

click "${amount_at[@]}"
xdotool type --delay 20 "12345.67"
click "${calculate_at[@]}"
fee=$(read_box "${fee_at[@]}")
half=$(read_box "${half_at[@]}")
echo "end_to_end: 受理费 '$fee', 受理费减半 '$half'"
[ "$fee" = 108.64175 ] || fail "受理费 shows '$fee', not 108.64175"
[ "$half" = 54.320875 ] || fail "受理费减半 shows '$half', not 54.320875"

import -window "$window" "$out/end_to_end_window.png"
echo "end_to_end: screenshot $out/end_to_end_window.png"

close_and_expect_clean_end
echo "end_to_end: passed"
