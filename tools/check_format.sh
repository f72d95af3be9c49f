#!/usr/bin/env bash
# Fails when a C++ source of the repository differs from what clang-format makes of it with .clang-format.
# It compares the formatted text with the file: --dry-run of clang-format 14 also flags namespace comments
# with Chinese names that it would leave as they are.
set -euo pipefail
cd "$(dirname "$0")/.."
status=0
while IFS= read -r -d '' file; do
  if ! clang-format-14 --style=file "$file" | cmp -s - "$file"; then
    echo "format: $file differs from clang-format-14's text (clang-format-14 -i $file)"
    status=1
  fi
done < <(git ls-files -z -- '*.cpp' '*.h')
[ "$status" -eq 0 ] && echo "format: every C++ source follows .clang-format"
exit "$status"
