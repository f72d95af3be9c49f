#!/usr/bin/env bash
# Soak of both programs under the storm test's mix of user actions: builds soak_bench with the linux and
# windows presets, runs it on Qt offscreen and under Wine (in a Wine prefix of its own), and prints resident
# memory, heap in use and (Windows) the windows, fonts and brushes the backend holds, with the growth from
# 100 to ACTIONS actions.
# Fails when windows, fonts or brushes grow, or the heap in use grows by more than 1 MiB.
# Usage: bench/soak/soak.sh [ACTIONS [SEED]]   (default 10000, the storm test's seed)
set -euo pipefail
actions=${1:-10000}
seed=${2:-20261218}
root=$(cd "$(dirname "$0")/../.." && pwd)
linux="$root/build/linux"
windows="$root/build/windows"
prefix=${SLF_SOAK_WINEPREFIX:-$root/build/soak-wine}

cd "$root"
cmake --preset linux >/dev/null
cmake --preset windows >/dev/null
cmake --build --preset linux --target soak_bench >/dev/null
cmake --build --preset windows --target soak_bench >/dev/null

# The links are clicked too: a do-nothing xdg-open stands in for the browser, for Wine's as well.
out=$(mktemp -d /tmp/soak-run.XXXXXX)
mkdir -p "$out/bin"
printf '#!/bin/sh\nexit 0\n' >"$out/bin/xdg-open"
chmod +x "$out/bin/xdg-open"
export PATH="$out/bin:$PATH"

(
  . "$root/tools/display.sh"
  start_virtual_display
  use_wine_prefix "$prefix"
  wine "$windows/bench/soak/soak_bench.exe" "$actions" "$seed" >"$out/windows.txt" 2>"$out/windows.err"
  wineserver -w
) &
winePid=$!
# With glibc's own mmap threshold, and with a fixed one: the difference is memory the allocator keeps.
QT_QPA_PLATFORM=offscreen "$linux/bench/soak/soak_bench" "$actions" "$seed" >"$out/linux.txt" 2>"$out/linux.err"
MALLOC_MMAP_THRESHOLD_=65536 QT_QPA_PLATFORM=offscreen "$linux/bench/soak/soak_bench" "$actions" "$seed" \
  >"$out/linux_fixed.txt" 2>"$out/linux_fixed.err"
wait "$winePid"

# Columns of soak_bench: actions, resident KiB, heap KiB, windows, fonts, brushes, error reports.
join -j1 <(sort -k1,1 "$out/linux.txt") <(sort -k1,1 "$out/linux_fixed.txt") | sort -n -k1,1 |
  join -j1 <(sort -k1,1 -) <(sort -k1,1 "$out/windows.txt") | sort -n -k1,1 >"$out/joined.txt"
echo "soak: $(date -u +%F), seed $seed, files in $out"
printf '%8s | %12s %12s %14s | %12s %12s %8s %6s %8s\n' actions "Linux RSS" "Linux heap" "RSS mmap 64K" \
  "Win RSS" "Win heap" windows fonts brushes
# joined: 1 actions, 2-7 linux, 8-13 linux fixed, 14-19 windows
awk '{printf "%8d | %12s %12s %14s | %12s %12s %8s %6s %8s\n", $1, $2, $3, $8, $14, $15, $16, $17, $18}' "$out/joined.txt"
awk -v last="$actions" '
  $1 == 100 { for (i = 2; i <= NF; ++i) a[i] = $i }
  $1 == 1000 { for (i = 2; i <= NF; ++i) k[i] = $i }
  $1 == last { for (i = 2; i <= NF; ++i) b[i] = $i }
  END {
    printf "%8s | %+12d %+12d %+14d | %+12d %+12d %+8d %+6d %+8d   (100 to %d)\n", "growth", b[2]-a[2], b[3]-a[3], b[8]-a[8], b[14]-a[14], b[15]-a[15], b[16]-a[16], b[17]-a[17], b[18]-a[18], last
    printf "%8s | %+12d %+12d %+14d | %+12d %+12d %+8d %+6d %+8d   (1000 to %d)\n", "", b[2]-k[2], b[3]-k[3], b[8]-k[8], b[14]-k[14], b[15]-k[15], b[16]-k[16], b[17]-k[17], b[18]-k[18], last
    bad = 0
    if (b[16] != a[16] || b[17] != a[17] || b[18] != a[18]) { print "soak: windows, fonts or brushes grew"; bad = 1 }
    if (b[3] - a[3] > 1024 || b[15] - a[15] > 1024) { print "soak: the heap in use grew by more than 1 MiB"; bad = 1 }
    if (b[2] - a[2] > 1024 || b[14] - a[14] > 1024) print "soak: note: resident memory grew by more than 1 MiB (see the heap columns)"
    exit bad
  }' "$out/joined.txt"
