#!/usr/bin/env bash
# The real program on the virtual display, as a keyboard user and a mouse user meet it: a Tab moves the
# focus onto 法条依据按钮 and its focus frame shows (the button's pixels change), and closing the main
# window while 其他诉讼费用 is open ends the program. focus_and_close.sh WORKDIR COMMAND... (the program,
# or wine and the .exe). Skipped without a display.
set -euo pipefail
work=$1
shift
if [ -z "${DISPLAY:-}" ]; then echo "no DISPLAY: skipped"; exit 77; fi
fail() { echo "focus_and_close: $*" >&2; exit 1; }
. "$(dirname "$0")/program_window.sh"
mkdir -p "$work"

# The window's client area in pixels at 96 dpi: the page's border, then the design's twips / 15.
page=8
button_of_law="105x25+$((page + 5880 / 15))+$((page + 3120 / 15))"
shot() { import -window "$window" -crop "$button_of_law" +repage "$work/$1.png"; }

start_program_window "$@"
xdotool windowactivate --sync "$window" 2>/dev/null || true
xdotool mousemove 0 0
sleep 0.3
shot before
# The first Tab from the page box brings the focus to 法条依据按钮.
xdotool key Tab
sleep 0.5
shot after
changed=$(compare -metric AE "$work/before.png" "$work/after.png" /dev/null 2>&1 || true)
[ "${changed%% *}" -gt 0 ] 2>/dev/null || fail "the focused button looks as before the Tab ($changed pixels changed)"
echo "focus_and_close: the Tab changed $changed pixels of 法条依据按钮"

# 其他诉讼费用… is the last command of 受理费's menu.
xdotool mousemove --window "$window" $((page + 6480 / 15 + 60)) $((page + 1200 / 15 + 9)) click 3
sleep 0.5
xdotool key Up Return
other=
for _ in $(seq 100); do
  other=$(xdotool search --onlyvisible --name '^其他诉讼费用$' 2>/dev/null | head -1) || true
  [ -n "$other" ] && break
  sleep 0.1
done
[ -n "$other" ] || fail "the window 其他诉讼费用 did not open from 受理费's menu"
python3 "$(dirname "$0")/../../packaging/tests/close_window.py" "$window"
for _ in $(seq 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "the program still runs 10 s after its main window was closed with 其他诉讼费用 open"
status=0
wait "$pid" || status=$?
[ "$status" = 0 ] || fail "the program ended with status $status"
echo "focus_and_close: closing the main window with 其他诉讼费用 open ended the program"
