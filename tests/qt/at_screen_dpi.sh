#!/usr/bin/env bash
# Runs a command on a virtual X display of its own whose desktop asks for DPI dots per inch (Xft.dpi, as
# desktops set it for a screen scale), with Qt on that display instead of offscreen.
# Usage: at_screen_dpi.sh DPI COMMAND...
set -uo pipefail
. "$(dirname "$0")/../../tools/display.sh"
dpi=$1
shift
start_virtual_display 3840x2160
xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	$dpi
"
QT_QPA_PLATFORM=xcb "$@"
