#!/usr/bin/env bash
# The programs carry the hardening Debian gives its own packages; the Windows program also ASLR and DEP:
# hardening_test.sh BINARY COMPILE_COMMANDS_JSON SOURCE_DIR [OBJDUMP]
# OBJDUMP (the mingw one) for the Windows program, which is checked as packaged, without its symbols.
set -euo pipefail
bin=$1 commands=$2 source_dir=$3 objdump=${4:-}
fail() { echo "hardened_binary: $*" >&2; exit 1; }

if [ "$(head -c 2 "$bin")" = MZ ]; then
  [ -n "$objdump" ] || fail "a Windows program needs the mingw objdump"
  headers=$("$objdump" -p "$bin")
  grep -Eq '^Magic[[:space:]]+010b' <<<"$headers" || fail "not a 32-bit Windows program"
  # The flags are listed under DllCharacteristics, one a line, until the next field.
  flags=$(sed -n '/^DllCharacteristics/,/^[A-Za-z]/p' <<<"$headers")
  grep -Eq '^[[:space:]]+DYNAMIC_BASE$' <<<"$flags" || fail "no DYNAMIC_BASE: loaded at a fixed address, no ASLR"
  grep -Eq '^[[:space:]]+NX_COMPAT$' <<<"$flags" || fail "no NX_COMPAT: data may run as code"
  # ASLR moves only a program that keeps its relocations.
  if grep -q 'relocations stripped' <<<"$headers"; then fail "the relocations are stripped: ASLR cannot move it"; fi
  grep -Eq '^Entry 5 [0-9a-f]+ 0*[1-9a-f][0-9a-f]* Base Relocation Directory' <<<"$headers" ||
    fail "no base relocation directory: ASLR cannot move it"
  what="ASLR (DYNAMIC_BASE with relocations), DEP (NX_COMPAT)"
else
  # readelf's output is kept, not piped: grep -q would end readelf early, which pipefail takes for a failure.
  header=$(readelf -hW "$bin")
  grep -Eq '^ *Type: +DYN' <<<"$header" || fail "not a position-independent executable"
  dynamic=$(readelf -dW "$bin")
  grep -Eq '\(FLAGS_1\).*\bPIE\b' <<<"$dynamic" || fail "no PIE flag: a shared object, not a program"
  grep -Eq '\(FLAGS\).*\bBIND_NOW\b|\(BIND_NOW\)|\(FLAGS_1\).*\bNOW\b' <<<"$dynamic" || fail "no BIND_NOW: partial RELRO only"
  segments=$(readelf -lW "$bin")
  grep -q 'GNU_RELRO' <<<"$segments" || fail "no GNU_RELRO segment"
  symbols=$(readelf --dyn-syms -W "$bin")
  grep -q ' __stack_chk_fail' <<<"$symbols" || fail "no __stack_chk_fail: no stack protector"
  what="PIE, full RELRO, stack protector"
fi

# Fortification shows in the binary only as __*_chk calls, and only where the compiler knows a
# buffer's size; the program may have no such call, so the compilations are checked instead.
python3 - "$commands" "$source_dir" <<'PY' || exit 1
import json, shlex, sys
commands, source_dir = sys.argv[1], sys.argv[2].rstrip("/") + "/"
faults = []
for entry in json.load(open(commands)):
    if not entry["file"].startswith(source_dir):
        continue
    args = shlex.split(entry["command"])
    levels = [a for a in args if a.startswith("-O")]
    fortify = [i for i, a in enumerate(args) if a.startswith("-D_FORTIFY_SOURCE=")]
    unset = [i for i, a in enumerate(args) if a == "-U_FORTIFY_SOURCE"]
    if "-fstack-protector-strong" not in args:
        faults.append(f"{entry['file']}: no -fstack-protector-strong")
    if not fortify or int(args[fortify[-1]].split("=")[1]) < 2 or (unset and unset[-1] > fortify[-1]):
        faults.append(f"{entry['file']}: not compiled with _FORTIFY_SOURCE=2")
    if not levels or levels[-1] == "-O0":
        faults.append(f"{entry['file']}: no optimisation, so no fortification")
if faults:
    print("hardened_binary: " + "\nhardened_binary: ".join(faults), file=sys.stderr)
    sys.exit(1)
PY
echo "hardened_binary: $what, fortified compilations with stack protector"
