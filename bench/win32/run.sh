#!/usr/bin/env bash
# The Windows program beside bare_window under Wine, on a private Xvfb display with openbox, in the build's
# own Wine prefix: window_driver starts each RUNS times, alternating, after one unrecorded start of each,
# times CLEARS Clears per start, then counts the working set over 1000 Clears of each. Prints medians and
# the program's ratios to the bare window; asserts nothing.
# Usage: bench/win32/run.sh [BUILD_DIR] [RUNS] [CLEARS]   (defaults build/windows, 20, 5)
#        bench/win32/run.sh --cost [BUILD_DIR] [ROUNDS] [CLEARS]   (defaults build/windows, 10, 100): only the
#        programs' own work of a Clear, CLEARS in a row per start, without reading the screen
set -euo pipefail
cd "$(dirname "$0")/../.."
cost=
if [ "${1:-}" = --cost ]; then
  cost=--cost
  shift
fi
build=${1:-build/windows}
runs=${2:-${cost:+10}}
runs=${runs:-20}
clears=${3:-${cost:+100}}
clears=${clears:-5}
program=$build/app/shoulifei.exe
bare=$build/bench/win32/bare_window.exe
driver=$build/bench/win32/window_driver.exe
for f in "$program" "$bare" "$driver"; do
  [ -f "$f" ] || { echo "win32 bench: $f not built" >&2; exit 1; }
done

# Both stripped, as the program ships: Wine reads a PE file's sections into memory, so debug information
# would count in the working set.
work=$(mktemp -d)
i686-w64-mingw32-strip -o "$work/shoulifei.exe" "$program"
i686-w64-mingw32-strip -o "$work/bare_window.exe" "$bare"

. tools/display.sh
start_virtual_display
trap 'rm -rf "$work"; stop_virtual_display' EXIT
use_wine_prefix "$PWD/build/wine"
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.05
done
if [ -n "$cost" ]; then
  wine "$driver" --cost "$(winepath -w "$work/shoulifei.exe")" "$(winepath -w "$work/bare_window.exe")" "$runs" \
    "$clears"
else
  wine "$driver" "$(winepath -w "$work/shoulifei.exe")" "$(winepath -w "$work/bare_window.exe")" "$runs" \
    "$clears" 1000
fi
