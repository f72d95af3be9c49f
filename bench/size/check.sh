#!/usr/bin/env bash
# The programs' sizes, from their link maps, against their budgets: bench/size/check.sh [BUILD_ROOT]
# after the linux and windows builds. Prints what each program is made of; exits 1 when one is over.
set -euo pipefail
here=$(dirname "$0")
build=${1:-$here/../../build}
status=0
python3 "$here/sizes.py" "$build/linux/app/shoulifei" "$build/linux/app/shoulifei.map" || status=1
python3 "$here/sizes.py" "$build/windows/app/shoulifei.exe" "$build/windows/app/shoulifei.map" \
  --strip i686-w64-mingw32-strip --limit 900 || status=1
python3 "$here/sizes.py" "$build/windows/app/shoulifei-fee.exe" "$build/windows/app/shoulifei-fee.map" \
  --strip i686-w64-mingw32-strip --limit 650 || status=1
for deb in "$build"/linux/packaging/deb/*.deb; do
  [ -f "$deb" ] || continue
  echo "## $(basename "$deb"): $(( $(stat -c %s "$deb") / 1024 )) KiB, files in $(ar t "$deb" | grep '^data')"
done
exit $status
