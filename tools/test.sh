#!/usr/bin/env bash
# Sets up the machine, builds the Linux and the Windows programs, and runs every test of both.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
. tools/display.sh

cmake --preset linux
cmake --build --preset linux
cmake --preset windows
cmake --build --preset windows

start_virtual_display
ctest --preset linux
(
  use_wine_prefix "$PWD/build/wine"
  ctest --preset windows
)
