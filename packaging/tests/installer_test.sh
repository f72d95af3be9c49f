#!/usr/bin/env bash
# Under Wine, a table of silent installs and uninstalls, for all users and for the current user. Each row
# ends either in a complete success or in a refusal that changed nothing; each checks the exit code, the
# files that appeared, vanished or were rewritten on drive C: (and on a small drive of its own), the
# uninstall registration and the Start-menu entry. The .zip holds the program, the console program
# shoulifei-fee.exe and the licence.
# installer_test.sh INSTALLER ZIP TITLE APP_ID HOLD_FILE (a Windows program that holds a file open)
# Runs in the Wine prefix and on the display of tools/test.sh.
set -euo pipefail
# Paths given relative to the caller's folder hold wherever the steps run.
installer=$(realpath "$1") zip=$(realpath "$2") title=$3 app_id=$4 hold_file=$(realpath "$5")
. "$(dirname "$0")/expect_window.sh"
fail() { echo "installer_under_wine: $*" >&2; exit 1; }

[ "$(cmake -E tar tf "$zip" | LC_ALL=C sort | tr '\n' ' ')" = "LICENSE.txt shoulifei-fee.exe shoulifei.exe " ] ||
  fail "the .zip holds $(cmake -E tar tf "$zip" | tr '\n' ' ')"

. "$(dirname "$0")/wine_install.sh"
drive_c="$WINEPREFIX/drive_c"
user_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\'"$app_id"
# For the current user alone: the user's own programs folder and Start menu.
own_dir="$(unix_path "$(wine cmd /c 'echo %LOCALAPPDATA%' | tr -d '\r')")/Programs/$title"
own_menu="$(unix_path "$(wine cmd /c 'echo %APPDATA%' | tr -d '\r')")/Microsoft/Windows/Start Menu/Programs"
own_shortcut="$own_menu/$title.lnk"
# A folder of the user's own, chosen for the program, with /D= as NSIS reads it: last and unquoted.
user_dir="$drive_c/律师文件"
# One with blanks, which arrives quoted.
blank_dir="$program_files\另一个 文件夹"
blank_dir_unix="$(unix_path "$program_files")/另一个 文件夹"
deep_top="$drive_c/深"
elsewhere="$drive_c/别处"
# A small drive S: of the test's own prefix: a tmpfs where this machine lets root mount one.
small="" small_letter="$WINEPREFIX/dosdevices/s:"
work=

pid=
close_program() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid"; wait "$pid" 2>/dev/null || true; fi
  pid=
}
cleanup() {
  close_program
  # Leaves the prefix as it was, whatever failed.
  wine reg delete "$key" /v DisplayVersion /f >/dev/null 2>&1 || true
  for d in "$dir" "$user_dir" "$own_dir" "$blank_dir_unix" ${small:+"$small/$title"}; do
    if [ -x "$d/uninstall.exe" ]; then wine "$d/uninstall.exe" /S || true; timeout 60 wineserver -w || true; fi
  done
  if [ -n "$small" ]; then umount "$small" 2>/dev/null || true; fi
  # What a failed row left that no uninstaller would remove: the folders are the test's own.
  wine reg delete "$key" /f >/dev/null 2>&1 || true
  wine reg delete "$user_key" /f >/dev/null 2>&1 || true
  rm -f "$small_letter"
  rm -rf "$user_dir" "$shortcut" "$own_shortcut" "$work" "$drive_c/占位" "$deep_top" "$elsewhere" "$dir" \
    "$own_dir" "$blank_dir_unix"
}
# What an interrupted run left behind goes first.
cleanup
trap cleanup EXIT
work=$(mktemp -d)
# The programs as packed, to compare the installed ones with.
mkdir "$work/zip"
(cd "$work/zip" && cmake -E tar xf "$(realpath "$zip")")
if [ -e "$dir" ] || [ -e "$shortcut" ] || [ -e "$own_dir" ]; then fail "an install is there before the installer ran"; fi
# As on Windows, where the user's programs folder is there before any program is put in it.
mkdir -p "$(dirname "$own_dir")" "$own_menu"

install() { wine "$installer" /S "$@"; }
start_program() {
  wine "$1/shoulifei.exe" &
  pid=$!
  expect_window "$pid" "$title" >/dev/null
}

# Every file and folder on C: (and the small drive) but the temporary ones; a file's change time and size
# tell whether it was rewritten.
snapshot() {
  find "$drive_c" ${small:+"$small"} -path "$drive_c/users/*/Temp" -prune -o -type d -printf '%p\n' \
    -o -printf '%p\t%C@ %s\n' | LC_ALL=C sort
}
# Both registrations, for all users and for this user; fails when there is neither.
registration() {
  local found=1 k
  for k in "$key" "$user_key"; do
    if wine reg query "$k" /s >"$work/reg" 2>/dev/null; then
      echo "$k"
      iconv -f GBK -t UTF-8 <"$work/reg" | tr -d '\r'
      found=0
    fi
  done
  return $found
}
value() { registration | sed -n "s/^ *$1 *REG_[A-Z]* *//p" | head -1; }
# The installed console program gives the fee of one amount.
expect_console_fee() {
  local out
  out=$(wine "$1/shoulifei-fee.exe" --csv 500000 2>"$work/console_err" | tr -d '\r' | sed -n 2p | cut -d, -f1-4) ||
    fail "shoulifei-fee.exe in $1 does not run"
  [ "$out" = "500000,500000,8800,4400" ] || fail "shoulifei-fee.exe in $1 gives $out for 500000, not 8800 and 4400"
}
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
# The registration names the folder, the uninstaller, and the size of the installed files alone; in HKLM
# for all users, in HKCU for the current user (ROOT).
expect_registered_in() {
  local d=$1 root=${2:-HKLM} windows
  registration | head -1 | grep -q "^$root" || fail "registered in $(registration | head -1), not $root"
  windows=$(winepath -w "$d")
  [ "$(value InstallLocation)" = "$windows" ] || fail "InstallLocation is $(value InstallLocation), not $windows"
  [ "$(value QuietUninstallString)" = "\"$windows\\uninstall.exe\" /S" ] ||
    fail "QuietUninstallString is $(value QuietUninstallString)"
  [ "$(value DisplayName)" = "$title" ] || fail "DisplayName is $(value DisplayName)"
  local size
  size=$(printf '0x%x' "$(kib "$d/shoulifei.exe" "$d/shoulifei-fee.exe" "$d/uninstall.exe")")
  [ "$(value EstimatedSize)" = "$size" ] || fail "EstimatedSize is $(value EstimatedSize), not $size KiB"
}

installed="$dir
$dir/shoulifei.exe
$dir/shoulifei-fee.exe
$dir/uninstall.exe
$shortcut"
installed_into_user_dir="$user_dir/shoulifei.exe
$user_dir/shoulifei-fee.exe
$user_dir/uninstall.exe
$shortcut"

# 1. A fresh install and uninstall; the installed program starts and ends.
step "fresh install" 0 registered "$installed" "" -- install
expect_registered_in "$dir"
installed_kib=$(kib "$dir/shoulifei.exe" "$dir/shoulifei-fee.exe" "$dir/uninstall.exe")
expect_console_fee "$dir"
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
# The console program, waiting on its input in a batch, holds the uninstall back the same way.
step "install to run the console program" 0 registered "$installed" "" -- install
mkfifo "$work/console_in"
wine "$dir/shoulifei-fee.exe" <"$work/console_in" >/dev/null 2>"$work/console_err" &
pid=$!
exec 3>"$work/console_in"
# A line it cannot read is reported at once: then it runs, and waits for the next.
echo 无 >&3
for _ in $(seq 100); do [ -s "$work/console_err" ] && break; sleep 0.2; done
[ -s "$work/console_err" ] || fail "the console program did not start"
step "silent uninstall while the console program runs" refused unchanged "" "" -- uninstall "$dir"
close_program
exec 3>&-
timeout 60 wineserver -w || true
step "uninstall after the console program ended" 0 none "" "$installed" -- uninstall "$dir"

# Steps that fail: a file where the chosen folder would be, and, half way through a first install, a
# folder where the Start-menu entry would go; the install takes back what it wrote.
blocked="$drive_c/占位"
echo "不是文件夹" >"$blocked"
step "install told to go where a file is" refused none "" "" -- install "/D=$(winepath -w "$blocked")"
rm "$blocked"
mkdir -p "$shortcut"
step "install whose Start-menu entry cannot be made" refused none "" "" -- install
# Into a new deep folder: every parent it made goes too.
step "failed install into a new deep folder" refused none "" "" -- install "/D=$(winepath -w "$deep_top")\一\二\三"
rmdir "$shortcut"

# Arguments as they arrive: a quoted /D= with blanks is used exactly; one too long for Windows, or one
# NSIS would not take (followed by more), is refused.
blank_installed="$blank_dir_unix
$blank_dir_unix/shoulifei.exe
$blank_dir_unix/shoulifei-fee.exe
$blank_dir_unix/uninstall.exe
$shortcut"
step "install into a quoted folder with blanks" 0 registered "$blank_installed" "" -- install "/D=$blank_dir"
expect_registered_in "$blank_dir_unix"
step "uninstall from the folder with blanks" 0 none "" "$blank_installed" -- uninstall "$blank_dir_unix"
# 248 characters, in names short enough for the Unix file system, so that Wine could make it.
long_dir="C:$(for _ in 1 2 3 4 5 6; do printf '\\%s' "$(printf '长%.0s' $(seq 40))"; done)"
step "install told a folder too long for Windows" refused none "" "" -- install "/D=$long_dir"
step "install with more after an unquoted /D=" refused none "" "" -- install "/D=$(winepath -w "$user_dir")" /AllUsers

# One install, the registered one: a second one elsewhere, a stray uninstaller and a downgrade refuse.
step "install to guard" 0 registered "$installed" "" -- install
mkdir -p "$user_dir"
step "second install into another folder" refused unchanged "" "" -- install "/D=$(winepath -w "$user_dir")"
rmdir "$user_dir"
mkdir -p "$elsewhere"
cp "$dir/uninstall.exe" "$elsewhere/uninstall.exe"
step "a copy of the uninstaller in another folder" refused unchanged "" "" -- uninstall "$elsewhere"
rm -rf "$elsewhere"
wine reg add "$key" /v DisplayVersion /d 9.99 /f >/dev/null
step "install over a newer registered version" refused unchanged "" "" -- install
wine reg add "$key" /v DisplayVersion /d 1.00 /f >/dev/null
step "the current user's install beside the one for all users" refused unchanged "" "" -- install /CurrentUser

# An uninstall with the Start-menu entry held open by another program removes nothing.
wine "$hold_file" "$(winepath -w "$shortcut")" >"$work/held" &
pid=$!
for _ in $(seq 100); do grep -q held "$work/held" 2>/dev/null && break; sleep 0.1; done
grep -q held "$work/held" || fail "the Start-menu entry could not be held open"
step "uninstall with the Start-menu entry held open" refused unchanged "" "" -- uninstall "$dir"
close_program
timeout 60 wineserver -w || true
step "uninstall once it is let go" 0 none "" "$installed" -- uninstall "$dir"

# For the current user alone, without administrator rights.
own_installed="$own_dir
$own_dir/shoulifei.exe
$own_dir/shoulifei-fee.exe
$own_dir/uninstall.exe
$own_shortcut"
step "install for the current user" 0 registered "$own_installed" "" -- install /CurrentUser
expect_registered_in "$own_dir" HKCU
expect_console_fee "$own_dir"
wine "$own_dir/shoulifei.exe" &
pid=$!
expect_window_then_close "$pid" "$title"
pid=
step "an install for all users beside the current user's" refused unchanged "" "" -- install /AllUsers
step "uninstall for the current user" 0 none "" "$own_installed" -- uninstall "$own_dir"
step "install for all users, asked for" 0 registered "$installed" "" -- install /AllUsers
expect_registered_in "$dir" HKLM
step "uninstall for all users" 0 none "" "$installed" -- uninstall "$dir"

# A drive too small: a first install writes nothing to it, and an upgrade that would not fit beside the
# installed files leaves them whole.
small="$work/small"
mkdir -p "$small"
if mount -t tmpfs -o size=$((installed_kib / 2))k tmpfs "$small" 2>/dev/null; then
  ln -sfn "$small" "$small_letter"
  step "first install onto a drive too small" refused none "" "" -- install "/D=S:\\$title"
  umount "$small"
  # Room for one copy, not for a second beside it.
  mount -t tmpfs -o size=$((installed_kib * 3 / 2 + 64))k tmpfs "$small"
  small_installed="$small/$title
$small/$title/shoulifei.exe
$small/$title/shoulifei-fee.exe
$small/$title/uninstall.exe
$shortcut"
  step "install onto the small drive" 0 registered "$small_installed" "" -- install "/D=S:\\$title"
  step "upgrade that does not fit on the drive" refused unchanged "" "" -- install "/D=S:\\$title"
  # The installed files are whole: each as the .zip holds it, and the console program still answers.
  for f in shoulifei.exe shoulifei-fee.exe; do
    cmp -s "$small/$title/$f" "$work/zip/$f" || fail "the failed upgrade damaged $f"
  done
  expect_console_fee "$small/$title"
  step "uninstall from the small drive" 0 none "" "$small_installed" -- uninstall "$small/$title" "S:\\$title"
  umount "$small"
  rm -f "$small_letter"
else
  echo "installer_under_wine: this machine lets no tmpfs be mounted: the small-drive rows are skipped"
fi
small=""
echo "installer_under_wine: every case ended as expected"
