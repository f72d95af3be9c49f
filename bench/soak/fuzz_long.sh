#!/usr/bin/env bash
# Long fuzzing, outside the test command: both targets of the fuzz preset, leading_number_fuzz and
# calculate_fuzz, side by side, each for SECONDS (default 300) from a fresh corpus folder in /tmp.
# Prints executions, corpus size and seconds of each run; fails when either target found something.
# Usage: bench/soak/fuzz_long.sh [SECONDS]
set -euo pipefail
seconds=${1:-300}
root=$(cd "$(dirname "$0")/../.." && pwd)

cd "$root"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz >/dev/null
leading="$root/build/fuzz/tests/fuzz/leading_number_fuzz"
calculate="$root/build/fuzz/tests/fuzz/calculate_fuzz"

work=$(mktemp -d /tmp/soak-fuzz.XXXXXX)
mkdir -p "$work/leading_number" "$work/calculate" "$work/artifacts"
cp "$root"/tests/fuzz/corpus/* "$work/leading_number/"
cp "$root"/tests/fuzz/corpus/* "$work/calculate/"
# Three texts cut at zero bytes: amount, then what the fee and half boxes held before the click.
printf '12345.67\0old fee\0old half' >"$work/calculate/three_texts"
printf 'abc\0-10\0x' >"$work/calculate/kept_fee"
printf '0\0001e400\0half' >"$work/calculate/kept_fee_overflows"
printf '1e400\0fee\0half' >"$work/calculate/amount_overflows"
printf '10242.70\0\0' >"$work/calculate/rounded_fee"

run() {  # name binary corpus max_len
  "$2" "$3" -max_total_time="$seconds" -max_len="$4" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$work/artifacts/$1-" >"$work/$1.log" 2>&1
}
start=$(date +%s)
run leading_number "$leading" "$work/leading_number" 1024 &
leadingPid=$!
run calculate "$calculate" "$work/calculate" 4096 &
calculatePid=$!
status=0
wait "$leadingPid" || status=1
wait "$calculatePid" || status=1
echo "fuzz_long: $(date -u +%F), ${seconds} s per target, work folder $work (wall $(($(date +%s) - start)) s)"

printf '%-22s %14s %12s %12s %8s %s\n' target executions "exec/s" "corpus" seconds found
for name in leading_number calculate; do
  log="$work/$name.log"
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  took=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -1)
  files=$(find "$work/$name" -type f | wc -l)
  bytes=$(du -sb "$work/$name" | cut -f1)
  found=$(find "$work/artifacts" -name "$name-*" -type f | wc -l)
  printf '%-22s %14s %12s %12s %8s %s\n' "${name}_fuzz" "${runs:-?}" "${rate:-?}" "${files} files/${bytes} B" \
    "${took:-?}" "$found"
done
if [ "$status" -ne 0 ] || [ -n "$(ls -A "$work/artifacts")" ]; then
  echo "fuzz_long: something was found; see $work/*.log and $work/artifacts" >&2
  exit 1
fi
