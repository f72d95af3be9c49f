#!/usr/bin/env bash
# The real Linux program's command line: --help and --version answered with no window system at all,
# a wrong argument refused with exit code 2, and no display reported in one line with exit code 1.
# Usage: command_line.sh PROGRAM VERSION
set -uo pipefail
program=$1 version=$2
fail() {
  echo "command_line: $*" >&2
  exit 1
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# run CODE ARGS...: the program, with a platform plugin that cannot load, so that touching the window
# system at all would end it with exit code 1; its exit code must be CODE.
run() {
  local want=$1
  shift
  env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=no-such-platform "$program" "$@" >"$work/out" 2>"$work/err"
  local code=$?
  [ "$code" = "$want" ] || fail "shoulifei $* exits with $code, not $want: $(cat "$work/err")"
}

for option in --help -h; do
  run 0 "$option"
  grep -q -- '--help' "$work/out" && grep -q -- '--version' "$work/out" || fail "$option does not name the options"
  [ ! -s "$work/err" ] || fail "$option writes to standard error: $(cat "$work/err")"
done

for option in --version -V; do
  run 0 "$option"
  [ "$(cat "$work/out")" = "计算受理费 (shoulifei) $version" ] || fail "$option prints '$(cat "$work/out")'"
  [ ! -s "$work/err" ] || fail "$option writes to standard error"
done

# An unknown option, a plain argument, an option with one too many: a short usage on standard error.
for args in "--bogus" "file.txt" "--help extra" "--version --help" "-"; do
  # shellcheck disable=SC2086
  run 2 $args
  [ ! -s "$work/out" ] || fail "'$args' writes to standard output"
  grep -q '^用法 (usage): shoulifei' "$work/err" || fail "'$args' gives no usage: $(cat "$work/err")"
done
run 2 --bogus
grep -q -- '--bogus' "$work/err" || fail "the refusal does not name the wrong argument"

# No display: one line of ours, in Chinese and English, and no abort.
expect_no_display() {
  local code=$?
  [ "$code" = 1 ] || fail "$1: exit code $code, not 1: $(cat "$work/err")"
  [ "$(wc -l <"$work/err")" = 1 ] || fail "$1: more than one line: $(cat "$work/err")"
  grep -q '无法连接到图形显示.*cannot connect to a display' "$work/err" || fail "$1: says $(cat "$work/err")"
}
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" >"$work/out" 2>"$work/err"
expect_no_display "without DISPLAY"
env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:987 "$program" >"$work/out" 2>"$work/err"
expect_no_display "with a display that is not there"
echo "command_line: --help, --version, wrong arguments and no display answered as they should"
