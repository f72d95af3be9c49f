#!/usr/bin/env bash
# Makes the .deb from the build as it is, for the tests that need it: make_deb.sh CPACK CONFIG OUTDIR
set -euo pipefail
cpack=$1 config=$2 out=$3
rm -rf "$out"
mkdir -p "$out"
if ! "$cpack" -G DEB --config "$config" -B "$out" >"$out/cpack.log" 2>&1; then
  cat "$out/cpack.log"
  exit 1
fi
shopt -s nullglob
debs=("$out"/*.deb)
if [ ${#debs[@]} -ne 1 ]; then
  echo "make_deb: expected one .deb in $out, found ${#debs[@]}" >&2
  cat "$out/cpack.log"
  exit 1
fi
echo "made ${debs[0]}"
