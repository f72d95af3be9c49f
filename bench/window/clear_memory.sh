#!/usr/bin/env bash
# Resident memory over 1000 Clears on the offscreen platform; fails when it grew by more than 1 MiB.
# Usage: bench/window/clear_memory.sh [BUILD_DIR]   (default build/linux)
set -euo pipefail
build=${1:-build/linux}
read -r before after windows < <(QT_QPA_PLATFORM=offscreen "$build/bench/window/clear_memory" 1000 2>/dev/null)
growth=$((after - before))
echo "clear_memory: resident ${before} KiB before, ${after} KiB after 1000 Clears (growth ${growth} KiB), ${windows} window(s)"
[ "$growth" -le 1024 ] || { echo "clear_memory: grew by more than 1 MiB" >&2; exit 1; }
