#!/usr/bin/env bash
# Under Wine, a table of silent installs and uninstalls. Each row ends either in a complete success or in
# a refusal that changed nothing; each checks the exit code, the files that appeared, vanished or were
# rewritten on drive C:, the uninstall registration and the Start-menu entry. The .zip holds the program
# and the console program shoulifei-fee.exe. installer_test.sh INSTALLER ZIP TITLE APP_ID
# Runs in the Wine prefix and on the display of tools/test.sh.
set -euo pipefail
installer=$1 zip=$2 title=$3 app_id=$4
. "$(dirname "$0")/expect_window.sh"
fail() { echo "installer_under_wine: $*" >&2; exit 1; }

[ "$(cmake -E tar tf "$zip" | tr '\n' ' ')" = "shoulifei.exe shoulifei-fee.exe " ] || fail "the .zip holds $(cmake -E tar tf "$zip" | tr '\n' ' ')"

if [ -z "${DISPLAY:-}" ] || [ -z "${WINEPREFIX:-}" ]; then
  echo "needs DISPLAY and WINEPREFIX (tools/test.sh sets both): skipped"
  exit 77
fi
# Wine would turn the Start-menu entry into a desktop entry in this machine's own menu.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:+$WINEDLLOVERRIDES;}winemenubuilder.exe=d"
drive_c="$WINEPREFIX/drive_c"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\'"$app_id"
unix_path() { realpath -m "$(winepath -u "$1")"; }

# A 32-bit installer's $PROGRAMFILES is "Program Files (x86)" where Windows is 64-bit.
program_files=$(wine cmd /c 'echo %ProgramFiles(x86)%' | tr -d '\r')
case "$program_files" in %*) program_files=$(wine cmd /c 'echo %ProgramFiles%' | tr -d '\r') ;; esac
dir="$(unix_path "$program_files")/$title"
menu="$(unix_path "$(wine cmd /c 'echo %ProgramData%' | tr -d '\r')")/Microsoft/Windows/Start Menu/Programs"
shortcut="$menu/$title.lnk"
# A folder of the user's own, chosen for the program: /D= takes no quotes, so no spaces.
user_dir="$drive_c/律师文件"
work=

pid=
close_program() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid"; wait "$pid" 2>/dev/null || true; fi
  pid=
}
cleanup() {
  close_program
  # Leaves the prefix as it was, whatever failed.
  for d in "$dir" "$user_dir"; do
    if [ -x "$d/uninstall.exe" ]; then wine "$d/uninstall.exe" /S || true; timeout 60 wineserver -w || true; fi
  done
  rm -rf "$user_dir" "$shortcut" "$work" "$drive_c/占位"
  rmdir "$dir" 2>/dev/null || true
}
# What an interrupted run left behind goes first.
cleanup
trap cleanup EXIT
work=$(mktemp -d)
if [ -e "$dir" ] || [ -e "$shortcut" ]; then fail "$dir or $shortcut is there before the installer ran"; fi

install() { wine "$installer" /S "$@"; }
# The uninstaller hands itself to a copy in the temporary folder and returns at once with 0; what it
# finally returns is seen only by running such a copy ourselves, with _?= naming the folder. wine would
# quote the argument, which then is not recognised, so a batch file passes it as written.
uninstall() {
  local from=$1
  cp "$from/uninstall.exe" "$work/uninstall.exe"
  printf '@"%s" /S _?=%s\r\n@exit /b %%errorlevel%%\r\n' "$(winepath -w "$work/uninstall.exe")" \
    "$(winepath -w "$from")" | iconv -f UTF-8 -t GBK >"$work/uninstall.bat"
  wine cmd /c "$(winepath -w "$work/uninstall.bat")"
}
start_program() {
  wine "$1/shoulifei.exe" &
  pid=$!
  expect_window "$pid" "$title" >/dev/null
}

# Every file and folder on C: but the temporary ones; a file's change time tells whether it was rewritten.
snapshot() {
  find "$drive_c" -path "$drive_c/users/*/Temp" -prune -o -type d -printf '%p\n' -o -printf '%p\t%C@\n' |
    LC_ALL=C sort
}
registration() { wine reg query "$key" /s 2>/dev/null | iconv -f GBK -t UTF-8 | tr -d '\r'; }
value() { registration | sed -n "s/^ *$1 *REG_[A-Z]* *//p"; }
# ceil(bytes / 1024) summed over the files named
kib() { local total=0 f; for f; do total=$((total + ($(stat -c %s "$f") + 1023) / 1024)); done; echo "$total"; }

# step NAME WANT_RC REGISTRATION APPEARED VANISHED -- COMMAND...: runs the command and checks its exit
# code (0, or "refused" for any other), the paths that appeared and vanished (one a line), that no file
# which stayed was rewritten, and the registration afterwards: "registered", "none" or "unchanged".
step() {
  local name=$1 want_rc=$2 want_reg=$3 want_appeared=$4 want_vanished=$5 rc=0 before after reg_before
  shift 6
  before=$(snapshot)
  reg_before=$(registration || true)
  "$@" >"$work/out" 2>&1 || rc=$?
  # Whatever the step started has ended; with the program running, Wine itself never does.
  [ -n "$pid" ] || timeout 60 wineserver -w || true
  after=$(snapshot)
  case "$want_rc" in
    0) [ "$rc" -eq 0 ] || fail "$name: exit code $rc, not 0: $(cat "$work/out")" ;;
    refused) [ "$rc" -ne 0 ] || fail "$name: exit code 0 where it had to refuse" ;;
  esac
  local appeared vanished rewritten
  appeared=$(LC_ALL=C comm -13 <(cut -f1 <<<"$before" | LC_ALL=C sort) <(cut -f1 <<<"$after" | LC_ALL=C sort))
  vanished=$(LC_ALL=C comm -23 <(cut -f1 <<<"$before" | LC_ALL=C sort) <(cut -f1 <<<"$after" | LC_ALL=C sort))
  rewritten=$(LC_ALL=C join -t $'\t' <(grep $'\t' <<<"$before") <(grep $'\t' <<<"$after") |
    awk -F '\t' '$2 != $3 { print $1 }')
  [ "$appeared" = "$(LC_ALL=C sort <<<"$want_appeared" | sed '/^$/d')" ] || fail "$name: appeared:
$appeared"
  [ "$vanished" = "$(LC_ALL=C sort <<<"$want_vanished" | sed '/^$/d')" ] || fail "$name: vanished:
$vanished"
  [ -z "$rewritten" ] || fail "$name: rewritten:
$rewritten"
  case "$want_reg" in
    registered) registration >/dev/null || fail "$name: not registered in Add/Remove Programs" ;;
    none) if registration >/dev/null; then fail "$name: still registered in Add/Remove Programs"; fi ;;
    unchanged) [ "$(registration || true)" = "$reg_before" ] || fail "$name: the registration changed" ;;
  esac
  echo "installer_under_wine: $name: as expected (exit code $rc)"
}
# The registration names the folder, the uninstaller, and the size of the installed files alone.
expect_registered_in() {
  local d=$1 windows
  windows=$(winepath -w "$d")
  [ "$(value InstallLocation)" = "$windows" ] || fail "InstallLocation is $(value InstallLocation), not $windows"
  [ "$(value QuietUninstallString)" = "\"$windows\\uninstall.exe\" /S" ] ||
    fail "QuietUninstallString is $(value QuietUninstallString)"
  [ "$(value DisplayName)" = "$title" ] || fail "DisplayName is $(value DisplayName)"
  local size
  size=$(printf '0x%x' "$(kib "$d/shoulifei.exe" "$d/uninstall.exe")")
  [ "$(value EstimatedSize)" = "$size" ] || fail "EstimatedSize is $(value EstimatedSize), not $size KiB"
}

installed="$dir
$dir/shoulifei.exe
$dir/uninstall.exe
$shortcut"
installed_into_user_dir="$user_dir/shoulifei.exe
$user_dir/uninstall.exe
$shortcut"

# 1. A fresh install and uninstall; the installed program starts and ends.
step "fresh install" 0 registered "$installed" "" -- install
expect_registered_in "$dir"
wine "$dir/shoulifei.exe" &
pid=$!
expect_window_then_close "$pid" "$title"
pid=
step "fresh uninstall" 0 none "" "$installed" -- uninstall "$dir"

# 2. A folder that holds the user's files: they stay as they were, and the size counts only ours.
mkdir -p "$user_dir/旧案卷"
head -c 8M /dev/urandom >"$user_dir/案件记录.xlsx"
echo "备忘" >"$user_dir/旧案卷/备忘.txt"
step "install into the user's folder" 0 registered "$installed_into_user_dir" "" -- \
  install "/D=$(winepath -w "$user_dir")"
expect_registered_in "$user_dir"
step "uninstall from the user's folder" 0 none "" "$installed_into_user_dir" -- uninstall "$user_dir"
[ -f "$user_dir/案件记录.xlsx" ] && [ -f "$user_dir/旧案卷/备忘.txt" ] || fail "the user's files are gone"
rm -rf "$user_dir"

# 3. and 4. A silent install, then a silent uninstall, over a copy that is running: both refuse.
step "install to run" 0 registered "$installed" "" -- install
start_program "$dir"
step "silent install over a running copy" refused unchanged "" "" -- install
step "silent uninstall while the program runs" refused unchanged "" "" -- uninstall "$dir"
expect_window_then_close "$pid" "$title"
pid=
step "uninstall after it was closed" 0 none "" "$installed" -- uninstall "$dir"

# Steps that fail: a file where the chosen folder would be, and, half way through a first install, a
# folder where the Start-menu entry would go; the install takes back what it wrote.
blocked="$drive_c/占位"
echo "不是文件夹" >"$blocked"
step "install told to go where a file is" refused none "" "" -- install "/D=$(winepath -w "$blocked")"
rm "$blocked"
mkdir -p "$shortcut"
step "install whose Start-menu entry cannot be made" refused none "" "" -- install
rmdir "$shortcut"
echo "installer_under_wine: every case ended as expected"
