#!/usr/bin/env bash
# Signs Windows programs in place with osslsigncode (Authenticode, SHA-256) and verifies each signature
# afterwards: sign.sh FILE... with SLF_SIGN_CERT (the certificate, PEM, with its chain) and SLF_SIGN_KEY
# (its private key, PEM, unencrypted). SLF_SIGN_CA names the certificates to verify against when the
# chain's root is not in SLF_SIGN_CERT. A file whose signature does not verify is left unsigned, and the
# exit code is 1.
set -euo pipefail
cert=${SLF_SIGN_CERT:?sign: SLF_SIGN_CERT names no certificate} key=${SLF_SIGN_KEY:?sign: SLF_SIGN_KEY names no key}
ca=${SLF_SIGN_CA:-$cert}
for f in "$cert" "$key" "$ca"; do [ -r "$f" ] || { echo "sign: cannot read $f" >&2; exit 1; }; done
for file; do
  signed="$file.signed"
  rm -f "$signed"
  if ! osslsigncode sign -certs "$cert" -key "$key" -h sha256 -n "计算受理费" -in "$file" -out "$signed" >/dev/null; then
    rm -f "$signed"
    echo "sign: osslsigncode could not sign $file" >&2
    exit 1
  fi
  if ! osslsigncode verify -CAfile "$ca" -in "$signed" >"$signed.log" 2>&1; then
    cat "$signed.log" >&2
    rm -f "$signed" "$signed.log"
    echo "sign: the signature of $file does not verify" >&2
    exit 1
  fi
  rm -f "$signed.log"
  mv "$signed" "$file"
  echo "sign: $file signed and verified"
done
