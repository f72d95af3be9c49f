# Sourced by the installer tests, with $title and $app_id set: skips the test without a display and a Wine
# prefix, and names where a 32-bit installer puts the program for all users, its registration and its
# Start-menu entry. `uninstall [FOLDER [WINDOWS_FOLDER]]` runs an installed uninstaller to its real end.
if [ -z "${DISPLAY:-}" ] || [ -z "${WINEPREFIX:-}" ]; then
  echo "needs DISPLAY and WINEPREFIX (tools/test.sh sets both): skipped"
  exit 77
fi
# Wine would turn the Start-menu entry into a desktop entry in this machine's own menu.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:+$WINEDLLOVERRIDES;}winemenubuilder.exe=d"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\'"$app_id"
unix_path() { realpath -m "$(winepath -u "$1")"; }
# A 32-bit installer's $PROGRAMFILES is "Program Files (x86)" where Windows is 64-bit.
program_files=$(wine cmd /c 'echo %ProgramFiles(x86)%' | tr -d '\r')
case "$program_files" in %*) program_files=$(wine cmd /c 'echo %ProgramFiles%' | tr -d '\r') ;; esac
dir="$(unix_path "$program_files")/$title"
menu="$(unix_path "$(wine cmd /c 'echo %ProgramData%' | tr -d '\r')")/Microsoft/Windows/Start Menu/Programs"
shortcut="$menu/$title.lnk"

# The uninstaller returns at once unless a copy of it runs with _?=, which must stand unquoted and last:
# a batch file passes it as written. Needs $work, a folder of the test's own.
uninstall() {
  local from=${1:-$dir}
  local windows=${2:-$(winepath -w "$from")}
  cp "$from/uninstall.exe" "$work/uninstall.exe"
  printf '@"%s" /S _?=%s\r\n@exit /b %%errorlevel%%\r\n' "$(winepath -w "$work/uninstall.exe")" \
    "$windows" | iconv -f UTF-8 -t GBK >"$work/uninstall.bat"
  wine cmd /c "$(winepath -w "$work/uninstall.bat")"
}
