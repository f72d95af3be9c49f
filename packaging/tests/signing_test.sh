#!/usr/bin/env bash
# tools/sign.sh with a certificate made here: both programs and the installer signed and verified, a
# signed file changed afterwards no longer verifies, a key of another certificate signs nothing, and the
# signed installer still installs under Wine. signing_test.sh SIGN_SH PROGRAM CONSOLE INSTALLER
set -euo pipefail
sign=$(realpath "$1") program=$(realpath "$2") console=$(realpath "$3") installer=$(realpath "$4")
fail() { echo "signing: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
make_certificate() {
  openssl req -x509 -newkey rsa:2048 -nodes -keyout "$1.key" -out "$1.pem" -days 2 -subj "/CN=$1" \
    -addext "extendedKeyUsage=codeSigning" 2>/dev/null
}
make_certificate maker
make_certificate other
cp "$program" shoulifei.exe
cp "$console" shoulifei-fee.exe
cp "$installer" setup.exe
SLF_SIGN_CERT=maker.pem SLF_SIGN_KEY=maker.key bash "$sign" shoulifei.exe shoulifei-fee.exe setup.exe ||
  fail "sign.sh failed"
for f in shoulifei.exe shoulifei-fee.exe setup.exe; do
  osslsigncode verify -CAfile maker.pem -in "$f" >"$f.log" 2>&1 || fail "$f does not verify: $(cat "$f.log")"
  grep -q "CN=maker" "$f.log" || fail "$f is not signed by the certificate given"
done
# A byte changed after signing breaks the signature.
cp shoulifei.exe changed.exe
printf 'X' | dd of=changed.exe bs=1 seek=4096 conv=notrunc status=none
if osslsigncode verify -CAfile maker.pem -in changed.exe >/dev/null 2>&1; then fail "a changed file still verifies"; fi
# The certificate and a key that is not its own: nothing signed, the file as it was.
cp "$program" mismatched.exe
if SLF_SIGN_CERT=maker.pem SLF_SIGN_KEY=other.key bash "$sign" mismatched.exe >/dev/null 2>&1; then
  fail "sign.sh signed with a key that is not the certificate's"
fi
cmp -s mismatched.exe "$program" || fail "a failed signing changed the file"
echo "signing: signed, verified and refused as expected"

# The signed installer still passes its own integrity check and installs; skipped without Wine's set-up.
if [ -z "${DISPLAY:-}" ] || [ -z "${WINEPREFIX:-}" ]; then exit 0; fi
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:+$WINEDLLOVERRIDES;}winemenubuilder.exe=d"
folder='C:\签名的安装'
target=$(winepath -u "$folder")
wine setup.exe /S /CurrentUser "/D=$folder" || fail "the signed installer failed"
cmp -s "$target/shoulifei-fee.exe" "$console" ||
  fail "the signed installer did not install the programs"
cp "$target/uninstall.exe" uninstall.exe
printf '@"%s" /S _?=%s\r\n@exit /b %%errorlevel%%\r\n' "$(winepath -w "$work/uninstall.exe")" "$folder" |
  iconv -f UTF-8 -t GBK >uninstall.bat
wine cmd /c "$(winepath -w "$work/uninstall.bat")" || fail "the signed installer's uninstaller failed"
[ ! -e "$target" ] || fail "the uninstall left $target"
echo "signing: the signed installer installs and uninstalls"
