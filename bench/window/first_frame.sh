#!/usr/bin/env bash
# Process start to first frame of the real program beside a minimal Qt program showing the same widgets,
# on a private Xvfb display with openbox: RUNS runs of each, alternating, after one unrecorded run of each.
# first_frame_watch times each run from X events (window mapped, first drawing in it); the programs are
# not told. Prints the medians and the ratio of the program's median to the baseline's; asserts nothing.
# Usage: bench/window/first_frame.sh [BUILD_DIR] [RUNS]   (defaults build/linux, 20)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build/linux}
runs=${2:-20}
program=$build/app/shoulifei
baseline=$build/bench/window/first_frame_baseline
watch=$build/bench/window/first_frame_watch
for f in "$program" "$baseline" "$watch"; do
  [ -x "$f" ] || { echo "first_frame: $f not built" >&2; exit 1; }
done

. tools/display.sh
start_virtual_display
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.05
done

measure() {  # PROGRAM OUT_FILE: appends "MAP_US FRAME_US CPU_US"
  "$watch" "$1" >>"$2"
}

work=$(mktemp -d)
trap 'rm -rf "$work"; stop_virtual_display' EXIT
measure "$program" /dev/null
measure "$baseline" /dev/null
for i in $(seq "$runs"); do
  if [ $((i % 2)) -eq 1 ]; then
    measure "$program" "$work/program"; measure "$baseline" "$work/baseline"
  else
    measure "$baseline" "$work/baseline"; measure "$program" "$work/program"
  fi
done

median() {  # FILE COLUMN, in ms
  awk -v c="$2" '{print $c}' "$1" | sort -n | awk '{v[NR] = $1} END {
    m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%.1f", m / 1000 }'
}
p_map=$(median "$work/program" 1) p_frame=$(median "$work/program" 2) p_cpu=$(median "$work/program" 3)
b_map=$(median "$work/baseline" 1) b_frame=$(median "$work/baseline" 2) b_cpu=$(median "$work/baseline" 3)
echo "first_frame: $runs runs each, medians from process start (ms):"
echo "  shoulifei             mapped $p_map  first frame $p_frame  CPU by then $p_cpu"
echo "  first_frame_baseline  mapped $b_map  first frame $b_frame  CPU by then $b_cpu"
awk -v p="$p_frame" -v b="$b_frame" -v pm="$p_map" -v bm="$b_map" -v pc="$p_cpu" -v bc="$b_cpu" \
  'BEGIN {printf "  ratio (program / baseline): first frame %.2f, mapped %.2f, CPU %.2f\n", p / b, pm / bm, pc / bc}'
