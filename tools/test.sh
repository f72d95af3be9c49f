#!/usr/bin/env bash
# Sets up the machine, builds the Linux and the Windows programs, and runs every test of both.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
. tools/display.sh

tools/check_format.sh

cmake --preset linux
cmake --build --preset linux
cmake --preset windows
cmake --build --preset windows
cmake --preset asan
cmake --build --preset asan

start_virtual_display
ctest --preset linux
ctest --preset asan
(
  use_wine_prefix "$PWD/build/wine"
  ctest --preset windows
)
