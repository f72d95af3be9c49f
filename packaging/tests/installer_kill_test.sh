#!/usr/bin/env bash
# Under Wine, installs killed at random moments, each checked before anything runs again: over a working
# install the program, the console program, the uninstaller, the Start-menu entry and the registration
# all stay usable (old or new files, each whole); a first install killed leaves nothing usable-looking
# but broken: either no registration, or a working install. The next run clears what a kill left.
# installer_kill_test.sh INSTALLER ZIP TITLE APP_ID [KILLS] (in the Wine prefix and on the display of
# tools/test.sh). The moments come from SLF_KILL_SEED when given, else from the clock, and are printed.
set -euo pipefail
installer=$(realpath "$1") zip=$(realpath "$2") title=$3 app_id=$4 kills=${5:-6}
fail() { echo "installer_killed: $*" >&2; exit 1; }
. "$(dirname "$0")/wine_install.sh"
work=$(mktemp -d)
cleanup() {
  if [ -x "$dir/uninstall.exe" ]; then uninstall >/dev/null 2>&1 || true; fi
  wine reg delete "$key" /f >/dev/null 2>&1 || true
  rm -rf "$dir" "$shortcut" "$shortcut.new" "$work"
}
cleanup
mkdir -p "$work"
trap cleanup EXIT
mkdir "$work/zip"
(cd "$work/zip" && cmake -E tar xf "$zip")
seed=${SLF_KILL_SEED:-$(date +%s)}
RANDOM=$seed
echo "installer_killed: moments from SLF_KILL_SEED=$seed"

registered() { wine reg query "$key" /v InstallLocation >/dev/null 2>&1; }
# A silent install killed after MS milliseconds; the wineserver stays up, so the moments are the install's.
killed_install() {
  local ms=$1 pid
  wine "$installer" /S &
  pid=$!
  sleep "$(printf '0.%03d' "$ms")"
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}
# The install in place works: every file whole, the entry and the registration leading to them.
expect_working() {
  local when=$1 f
  for f in shoulifei.exe shoulifei-fee.exe; do
    cmp -s "$dir/$f" "$work/zip/$f" || fail "$when: $f is missing or not whole"
  done
  cmp -s "$dir/uninstall.exe" "$work/uninstaller" || fail "$when: uninstall.exe is missing or not whole"
  [ -f "$shortcut" ] || fail "$when: no Start-menu entry"
  registered || fail "$when: not registered"
  [ "$(wine reg query "$key" /v InstallLocation | iconv -f GBK -t UTF-8 | tr -d '\r' | sed -n 's/.*REG_SZ *//p')" = \
    "$(winepath -w "$dir")" ] ||
    fail "$when: the registration names another folder"
}
# Nothing of ours but the folder and the files under their temporary names.
expect_clear() {
  local when=$1 left
  left=$(cd "$dir" 2>/dev/null && LC_ALL=C ls -A) || left=
  [ "$(tr '\n' ' ' <<<"$left")" = "shoulifei-fee.exe shoulifei.exe uninstall.exe " ] || fail "$when: the folder holds $left"
  [ ! -e "$shortcut.new" ] || fail "$when: a Start-menu entry under its temporary name is left"
}
moment() { echo $((RANDOM % 400 + 1)); }

# A working install, then reinstalls over it killed at random moments.
wine "$installer" /S || fail "the first install failed"
cp "$dir/uninstall.exe" "$work/uninstaller"
expect_working "the first install"
# A whole reinstall, watched: no moment without each file and the Start-menu entry.
python3 "$(dirname "$0")/watch_names.py" "$dir/shoulifei.exe" "$dir/shoulifei-fee.exe" "$dir/uninstall.exe" \
  "$shortcut" -- wine "$installer" /S || fail "a reinstall left a moment without a file in place"
for i in $(seq "$kills"); do
  ms=$(moment)
  killed_install "$ms"
  expect_working "a reinstall killed after $ms ms"
  echo "installer_killed: a reinstall killed after $ms ms left a working install"
done
# Its uninstaller removes the leftovers of the kills too.
uninstall || fail "the uninstall after the killed reinstalls failed"
[ ! -e "$dir" ] || fail "the uninstall left $(ls -A "$dir" | tr '\n' ' ')"
[ ! -e "$shortcut" ] && [ ! -e "$shortcut.new" ] || fail "the uninstall left a Start-menu entry"
registered && fail "the uninstall left the registration"

# First installs killed: either not registered, or working; the next run finishes a clean install.
for i in $(seq "$((kills / 2))"); do
  ms=$(moment)
  killed_install "$ms"
  if registered; then
    expect_working "a first install killed after $ms ms and registered"
  elif [ -f "$shortcut" ]; then
    fail "a first install killed after $ms ms left a Start-menu entry without a registration"
  fi
  wine "$installer" /S || fail "the install after a first install killed after $ms ms failed"
  expect_working "the install after a first install killed after $ms ms"
  expect_clear "the install after a first install killed after $ms ms"
  uninstall || fail "the uninstall after a first install killed after $ms ms failed"
  [ ! -e "$dir" ] || fail "the uninstall after a first install killed after $ms ms left $(ls -A "$dir" | tr '\n' ' ')"
  echo "installer_killed: a first install killed after $ms ms was cleared by the next run"
done
echo "installer_killed: every kill left what it should"
