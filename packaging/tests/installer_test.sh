#!/usr/bin/env bash
# Under Wine: the installer runs silently, the installed program shows its window and ends when it is
# closed, and the silent uninstaller takes away every file and the registration the installer made.
# The .zip holds the program alone. installer_test.sh INSTALLER ZIP TITLE APP_ID
# Runs in the Wine prefix and on the display of tools/test.sh.
set -euo pipefail
installer=$1 zip=$2 title=$3 app_id=$4
. "$(dirname "$0")/expect_window.sh"
fail() { echo "installer_under_wine: $*" >&2; exit 1; }

[ "$(cmake -E tar tf "$zip")" = "shoulifei.exe" ] || fail "the .zip holds $(cmake -E tar tf "$zip" | tr '\n' ' ')"

if [ -z "${DISPLAY:-}" ] || [ -z "${WINEPREFIX:-}" ]; then
  echo "needs DISPLAY and WINEPREFIX (tools/test.sh sets both): skipped"
  exit 77
fi
# Wine would turn the Start-menu entry into a desktop entry in this machine's own menu.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:+$WINEDLLOVERRIDES;}winemenubuilder.exe=d"
drive_c="$WINEPREFIX/drive_c"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\'"$app_id"

# A 32-bit installer's $PROGRAMFILES is "Program Files (x86)" where Windows is 64-bit.
program_files=$(wine cmd /c 'echo %ProgramFiles(x86)%' | tr -d '\r')
case "$program_files" in %*) program_files=$(wine cmd /c 'echo %ProgramFiles%' | tr -d '\r') ;; esac
dir="$(winepath -u "$program_files" | sed 's:/*$::')/$title"

snapshot() { find "$drive_c" -path "$drive_c/users/*/Temp" -prune -o -print | LC_ALL=C sort; }
# What an interrupted run left behind goes first, through its own uninstaller.
if [ -x "$dir/uninstall.exe" ]; then wine "$dir/uninstall.exe" /S || true; timeout 60 wineserver -w || true; fi
if [ -e "$dir" ]; then fail "$dir is there before the installer ran"; fi
before=$(snapshot)

pid=
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid"; wait "$pid" 2>/dev/null || true; fi
  # Leaves the prefix as it was, whatever failed.
  if [ -x "$dir/uninstall.exe" ]; then wine "$dir/uninstall.exe" /S || true; timeout 60 wineserver -w || true; fi
}
trap cleanup EXIT

wine "$installer" /S || fail "the installer failed"
[ -f "$dir/shoulifei.exe" ] || fail "no $dir/shoulifei.exe"
[ -f "$dir/uninstall.exe" ] || fail "no $dir/uninstall.exe"
shortcut=$(find "$drive_c" -name "$title.lnk")
[ -n "$shortcut" ] || fail "no Start-menu entry $title.lnk"
grep -q 'Start Menu/Programs' <<<"$shortcut" || fail "the entry is not in the Start menu: $shortcut"
wine reg query "$key" /v UninstallString >/dev/null 2>&1 || fail "not registered in Add/Remove Programs"

wine "$dir/shoulifei.exe" &
pid=$!
expect_window_then_close "$pid" "$title"
pid=

# The uninstaller runs from a copy of itself and returns at once; the copy has finished when Wine has.
wine "$dir/uninstall.exe" /S || fail "the uninstaller failed"
timeout 60 wineserver -w || fail "Wine did not finish after the uninstaller"
if wine reg query "$key" >/dev/null 2>&1; then fail "still registered in Add/Remove Programs"; fi
left=$(LC_ALL=C comm -13 <(printf '%s\n' "$before") <(snapshot))
[ -z "$left" ] || fail "left after uninstalling:
$left"
echo "installer_under_wine: installed, started, closed and uninstalled without a trace"
