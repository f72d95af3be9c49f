#!/usr/bin/env bash
# Makes the release files from the committed tree alone, in dist/: the .deb, the Windows installer and
# .zip (each with the console program), the page, and SHA256SUMS. With SLF_SIGN_CERT and SLF_SIGN_KEY
# (PEM files; SLF_SIGN_CA to verify against another chain) both .exe files and the installer are signed
# with osslsigncode and every signature verified. Arguments go to every configure step, e.g. the maker's
# details: tools/release.sh -DSLF_MAKER_FIRM_NAME=某某律师事务所 -DSLF_HOME_PAGE_ADDRESS=https://www.example.cn
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
fail() { echo "release: $*" >&2; exit 1; }

[ -z "$(git status --porcelain)" ] || fail "the tree has uncommitted changes or untracked files: commit or remove them first"
signing=0
if [ -n "${SLF_SIGN_CERT:-}" ] || [ -n "${SLF_SIGN_KEY:-}" ]; then
  [ -r "${SLF_SIGN_CERT:-}" ] && [ -r "${SLF_SIGN_KEY:-}" ] || fail "signing needs both SLF_SIGN_CERT and SLF_SIGN_KEY, readable"
  export SLF_SIGN_CERT SLF_SIGN_KEY
  SLF_SIGN_CERT=$(realpath "$SLF_SIGN_CERT") SLF_SIGN_KEY=$(realpath "$SLF_SIGN_KEY")
  if [ -n "${SLF_SIGN_CA:-}" ]; then export SLF_SIGN_CA=$(realpath "$SLF_SIGN_CA"); fi
  signing=1
fi
tools/setup.sh

# The committed tree, in a folder of its own: nothing of this checkout's builds or files gets in.
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
git archive --format=tar HEAD | tar -x -C "$tree"
version=$(sed -n 's/^set(SLF_VERSION "\(.*\)")$/\1/p' cmake/version.cmake)
(
  cd "$tree"
  cmake --preset linux "$@"
  cmake --build --preset linux --target package
  cmake --preset windows "$@"
  cmake --build --preset windows --target installer zip
  cmake --preset web "$@"
  cmake --build --preset web --target shoulifei
)

dist="$root/dist"
rm -rf "$dist"
mkdir -p "$dist"
cp "$tree"/build/linux/shoulifei_"$version"_*.deb "$dist/"
cp "$tree/build/windows/packaging/shoulifei-$version-setup.exe" "$tree/build/windows/packaging/shoulifei-$version-win32.zip" "$dist/"
cp "$tree/build/web/计算受理费.html" "$dist/"
if [ "$signing" = 1 ]; then
  # Once more, as the user gets them: the installer, and each program in the .zip.
  mkdir "$tree/check"
  (cd "$tree/check" && cmake -E tar xf "$dist/shoulifei-$version-win32.zip")
  for f in "$dist/shoulifei-$version-setup.exe" "$tree/check/shoulifei.exe" "$tree/check/shoulifei-fee.exe"; do
    osslsigncode verify -CAfile "${SLF_SIGN_CA:-$SLF_SIGN_CERT}" -in "$f" >/dev/null || fail "$(basename "$f") is not signed"
  done
fi
(cd "$dist" && sha256sum -- * >SHA256SUMS && sha256sum -c --quiet SHA256SUMS)
echo "release: $(git rev-parse --short HEAD) in dist/:"
ls -l "$dist"
