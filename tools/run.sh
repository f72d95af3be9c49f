#!/usr/bin/env bash
# Sets up the machine, builds the Linux program and starts it on the desktop's display.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
cmake --preset linux
cmake --build --preset linux --target shoulifei
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run: there is no display here; run it under a virtual one with 'xvfb-run tools/run.sh'" >&2
  exit 1
fi
exec build/linux/app/shoulifei
