#!/usr/bin/env bash
# Sets up the machine, builds the Linux and the Windows programs and the web page, and runs every test of
# all three. A compiler warning fails the build.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
. tools/display.sh

tools/check_format.sh

cmake --preset linux -DSLF_WARNINGS_AS_ERRORS=ON
cmake --build --preset linux
cmake --preset windows -DSLF_WARNINGS_AS_ERRORS=ON
cmake --build --preset windows
cmake --preset asan -DSLF_WARNINGS_AS_ERRORS=ON
cmake --build --preset asan
cmake --preset web -DSLF_WARNINGS_AS_ERRORS=ON
cmake --build --preset web

start_virtual_display
ctest --preset linux
# After the Linux build: the page's cross-check compares with its texts.
ctest --preset web
ctest --preset asan
(
  use_wine_prefix "$PWD/build/wine"
  ctest --preset windows
)
