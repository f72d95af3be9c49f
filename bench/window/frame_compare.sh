#!/usr/bin/env bash
# The first frame of the program beside first_frame_baseline's (and beside OTHER's, another build of the
# program, when given), pixel for pixel: each is started alone on a private Xvfb + openbox, its window
# read back as first_frame_watch sees its first frame and again once it has settled, and ImageMagick's
# `compare -metric AE` prints the pixels that differ.
# Usage: bench/window/frame_compare.sh [BUILD_DIR] [OTHER]   (default build/linux); asserts nothing.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build/linux}
other=${2:-}
program=$build/app/shoulifei
baseline=$build/bench/window/first_frame_baseline
watch=$build/bench/window/first_frame_watch
for f in "$program" "$baseline" "$watch" ${other:+"$other"}; do
  [ -x "$f" ] || { echo "frame_compare: $f not built" >&2; exit 1; }
done

. tools/display.sh
start_virtual_display
work=$(mktemp -d)
trap 'rm -rf "$work"; stop_virtual_display' EXIT
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.05
done

shot() {  # PROGRAM PNG
  "$1" >/dev/null 2>&1 &
  local pid=$! window
  window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$pid" | head -n 1)
  sleep 1
  import -window "$window" "$2"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
}

first() {  # PROGRAM PPM
  "$watch" "$1" "$2" >/dev/null
}

differ() { compare -metric AE "$1" "$2" null: 2>&1 || true; }
for name in program baseline ${other:+other}; do
  case $name in program) p=$program ;; baseline) p=$baseline ;; other) p=$other ;; esac
  first "$p" "$work/$name-first.ppm"
  shot "$p" "$work/$name.png"
done
echo "frame_compare: pixels that differ, shoulifei against first_frame_baseline: first frame" \
  "$(differ "$work/program-first.ppm" "$work/baseline-first.ppm"), settled $(differ "$work/program.png" "$work/baseline.png")"
if [ -n "$other" ]; then
  echo "frame_compare: pixels that differ, shoulifei against $other: first frame" \
    "$(differ "$work/program-first.ppm" "$work/other-first.ppm"), settled $(differ "$work/program.png" "$work/other.png")"
fi
