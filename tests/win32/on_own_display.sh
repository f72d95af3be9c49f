#!/usr/bin/env bash
# Runs a command under Wine on a virtual display of its own, as large as a screen that is set to 250 %
# (the window is 1.4 times as wide as the test display at that scale), in a Wine prefix of its own
# beside the caller's (WINEPREFIX with "-scale" added), whose settings it may change. Then it ends the
# wineserver of that prefix, which would otherwise outlive this display.
set -uo pipefail
. "$(dirname "$0")/../../tools/display.sh"
export WINEPREFIX="${WINEPREFIX:-$HOME/.wine}-scale"
start_virtual_display 3840x2160
"$@"
status=$?
wineserver -k 2>/dev/null
exit $status
