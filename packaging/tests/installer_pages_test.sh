#!/usr/bin/env bash
# Under Wine, the installer as a user meets it: the Start-menu entry and the desktop shortcut (asked for
# with /DesktopShortcut) start in the install folder, the uninstaller removes both; run interactively,
# the titles carry no stray blank and the finish page's 运行 starts the program through the desktop's
# shell, not as a child of the installer.
# installer_pages_test.sh INSTALLER TITLE APP_ID PARENT_OF (a Windows program naming a process's parent)
set -euo pipefail
installer=$(realpath "$1") title=$2 app_id=$3 parent_of=$(realpath "$4")
fail() { echo "installer_pages: $*" >&2; exit 1; }
if [ -z "${DISPLAY:-}" ] || [ -z "${WINEPREFIX:-}" ]; then
  echo "needs DISPLAY and WINEPREFIX (tools/test.sh sets both): skipped"
  exit 77
fi
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:+$WINEDLLOVERRIDES;}winemenubuilder.exe=d"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\'"$app_id"
unix_path() { realpath -m "$(winepath -u "$1")"; }
program_files=$(wine cmd /c 'echo %ProgramFiles(x86)%' | tr -d '\r')
case "$program_files" in %*) program_files=$(wine cmd /c 'echo %ProgramFiles%' | tr -d '\r') ;; esac
dir="$(unix_path "$program_files")/$title"
menu="$(unix_path "$(wine cmd /c 'echo %ProgramData%' | tr -d '\r')")/Microsoft/Windows/Start Menu/Programs"
shortcut="$menu/$title.lnk"
desktop_shortcut="$(unix_path "$(wine cmd /c 'echo %PUBLIC%' | tr -d '\r')")/Desktop/$title.lnk"
work=$(mktemp -d)
uninstall() {
  cp "$dir/uninstall.exe" "$work/uninstall.exe"
  printf '@"%s" /S _?=%s\r\n@exit /b %%errorlevel%%\r\n' "$(winepath -w "$work/uninstall.exe")" \
    "$(winepath -w "$dir")" | iconv -f UTF-8 -t GBK >"$work/uninstall.bat"
  wine cmd /c "$(winepath -w "$work/uninstall.bat")"
}
pids=()
cleanup() {
  local status=$?
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  # The uninstaller runs as its own copy, Au_.exe, which outlives the wine that started it.
  for image in shoulifei.exe Au_.exe "$(basename "$installer")"; do wine taskkill /f /im "$image" >/dev/null 2>&1 || true; done
  if [ -x "$dir/uninstall.exe" ]; then uninstall >/dev/null 2>&1 || true; fi
  wine reg delete "$key" /f >/dev/null 2>&1 || true
  rm -rf "$dir" "$shortcut" "$desktop_shortcut" "$work"
  # A page left open keeps the prefix's processes, and with them the test's output, alive until the
  # time-out: after a failure the prefix is ended, so the failure is reported at once.
  if [ "$status" -ne 0 ]; then wineserver -k 2>/dev/null || true; fi
}
cleanup
mkdir -p "$work"
trap cleanup EXIT

# A shortcut's start-in folder, from the file itself (MS-SHLLINK: header, ID list, link info, strings).
start_in() {
  python3 - "$1" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
flags = struct.unpack_from("<I", data, 0x14)[0]
at = 0x4C
if flags & 0x1:
    at += 2 + struct.unpack_from("<H", data, at)[0]
if flags & 0x2:
    at += struct.unpack_from("<I", data, at)[0]
unicode = flags & 0x80
for bit in (0x4, 0x8, 0x10):  # name, relative path, working folder
    if flags & bit:
        count = struct.unpack_from("<H", data, at)[0]
        size = count * (2 if unicode else 1)
        text = data[at + 2 : at + 2 + size]
        at += 2 + size
        if bit == 0x10:
            print(text.decode("utf-16-le" if unicode else "mbcs").rstrip("\0"))
PY
}

wine "$installer" /S /DesktopShortcut || fail "the silent install with /DesktopShortcut failed"
windows_dir=$(winepath -w "$dir")
for lnk in "$shortcut" "$desktop_shortcut"; do
  [ -f "$lnk" ] || fail "no shortcut $lnk"
  [ "$(start_in "$lnk")" = "$windows_dir" ] || fail "$lnk starts in $(start_in "$lnk"), not $windows_dir"
done
echo "installer_pages: both shortcuts start in $windows_dir"
uninstall >"$work/out" 2>&1 || fail "the uninstall failed: $(cat "$work/out")"
[ ! -e "$desktop_shortcut" ] || fail "the uninstaller left the desktop shortcut"
[ ! -e "$shortcut" ] || fail "the uninstaller left the Start-menu entry"
# Without /DesktopShortcut there is none.
wine "$installer" /S || fail "the silent install failed"
[ ! -e "$desktop_shortcut" ] || fail "a desktop shortcut nobody asked for"
uninstall >"$work/out" 2>&1 || fail "the uninstall failed: $(cat "$work/out")"

# window_titled TITLE: the id of the visible window whose title is exactly TITLE.
window_titled() {
  local wid=
  for _ in $(seq 150); do
    wid=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1) || true
    [ -n "$wid" ] && break
    sleep 0.1
  done
  [ -n "$wid" ] || fail "no window titled exactly \"$1\"; there are: $(xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | tr '\n' '|')"
  echo "$wid"
}
press() { xdotool windowactivate --sync "$1" 2>/dev/null || true; sleep 0.3; xdotool key "$2"; }

wine "$installer" /AllUsers >/dev/null 2>&1 &
pids+=($!)
page=$(window_titled "$title 安装")
press "$page" Return  # the folder page: 安装
for _ in $(seq 100); do [ -f "$dir/uninstall.exe" ] && break; sleep 0.1; done
sleep 1.5  # on to the finish page
page=$(window_titled "$title 安装")
read -r installer_id _ < <(wine "$parent_of" "$(basename "$installer")")
press "$page" Return  # 完成, with 运行 checked
program=$(window_titled "$title")
read -r _ started_by parent_name < <(wine "$parent_of" shoulifei.exe | tr -d '\r')
[ -n "$installer_id" ] && [ "$installer_id" != none ] || fail "the installer's process was not found"
[ "$started_by" != "$installer_id" ] || fail "the program is the installer's own child, with its rights"
echo "installer_pages: the finish page had the program started by process $started_by ($parent_name), not the installer ($installer_id)"
python3 "$(dirname "$0")/close_window.py" "$program"
for _ in $(seq 100); do [ "$(wine "$parent_of" shoulifei.exe | tr -d '\r')" = none ] && break; sleep 0.1; done

wine "$dir/uninstall.exe" >/dev/null 2>&1 &
pids+=($!)
page=$(window_titled "$title 卸载")
press "$page" Return  # 卸载
for _ in $(seq 100); do [ ! -e "$dir" ] && break; sleep 0.1; done
[ ! -e "$dir" ] || fail "the interactive uninstall left $dir"
sleep 1  # the title a done files page would take comes a moment after the last file goes
page=$(window_titled "$title 卸载")
press "$page" Return  # 关闭
echo "installer_pages: the titles are \"$title 安装\" and \"$title 卸载\""
