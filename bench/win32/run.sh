#!/usr/bin/env bash
# The Windows program beside bare_window under Wine, on a private Xvfb display with openbox, in the build's
# own Wine prefix: window_driver starts each RUNS times, alternating, after one unrecorded start of each,
# times CLEARS Clears per start, then counts the working set over 1000 Clears of each. Prints medians and
# the program's ratios to the bare window; asserts nothing.
# Usage: bench/win32/run.sh [BUILD_DIR] [RUNS] [CLEARS]   (defaults build/windows, 20, 5)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build/windows}
runs=${2:-20}
clears=${3:-5}
program=$build/app/shoulifei.exe
bare=$build/bench/win32/bare_window.exe
driver=$build/bench/win32/window_driver.exe
for f in "$program" "$bare" "$driver"; do
  [ -f "$f" ] || { echo "win32 bench: $f not built" >&2; exit 1; }
done

. tools/display.sh
start_virtual_display
use_wine_prefix "$PWD/build/wine"
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.05
done
wine "$driver" "$(winepath -w "$program")" "$(winepath -w "$bare")" "$runs" "$clears" 1000
