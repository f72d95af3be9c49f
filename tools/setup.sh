#!/usr/bin/env bash
# Installs what building, running and testing the programs and the page needs on Debian 12, and nothing when all is there.
# Safe to run again; needs root or sudo only when something is missing.
set -euo pipefail

packages=(
  # build
  cmake ninja-build g++ pkg-config git python3
  # the format check of the test command
  clang-format-14
  # tests and benchmarks of the core
  googletest libgtest-dev libbenchmark-dev clang libclang-rt-14-dev
  # the Linux program
  qt6-base-dev libgl-dev fonts-arphic-uming xdg-utils qt6-translations-l10n
  # its start: fontconfig read beside Qt's, the map request sent through xcb; the startup listener of the tests
  libfontconfig-dev libxcb1-dev libx11-dev
  # the Windows program and running it
  g++-mingw-w64-i686 binutils-mingw-w64-i686 wine wine32:i386 fonts-wine
  # virtual display for the window tests
  xvfb openbox xdotool x11-utils x11-apps locales
  # reading the window's boxes back and screenshots in the end-to-end run
  xclip imagemagick
  # reading the Linux program's accessible tree as a screen reader does
  at-spi2-core gir1.2-atspi-2.0 python3-gi dbus-daemon
  # the .deb, the Windows installer and their checks
  dpkg-dev file lintian desktop-file-utils appstream nsis
  # signing the Windows release files (tools/release.sh, tools/sign.sh) and its test's certificate
  osslsigncode openssl
  # the first-frame timer of the benchmarks; the console benchmark's peak memory
  libxdamage-dev time
  # the web page: emscripten (its optimiser needs Debian's acorn), and the browser and node for its tests
  emscripten node-acorn chromium nodejs
)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    as_root dpkg --add-architecture i386
  fi
  echo "setup: installing ${missing[*]}"
  as_root apt-get update -q
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The web tests drive chromium through puppeteer-core, at the version the committed lock file names.
web_tests="$(cd "$(dirname "$0")/../tests/web" && pwd)"
if [ ! -d "$web_tests/node_modules/puppeteer-core" ]; then
  # Debian's nodejs comes without npm; a node from elsewhere may bring its own.
  if ! command -v npm >/dev/null; then
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends npm
  fi
  echo "setup: installing the web tests' node modules"
  (cd "$web_tests" && npm ci --no-audit --no-fund --ignore-scripts)
fi

# The Windows tests run in a zh_CN locale so Wine's ANSI code page is 936, as on our users' machines;
# a locale with a decimal comma shows that numbers never follow the locale; under an English one the Linux
# program still shows nothing but Chinese.
for wanted in zh_CN de_DE en_US; do
  if ! locale -a 2>/dev/null | grep -qix "$wanted.utf8"; then
    echo "setup: generating the $wanted.UTF-8 locale"
    if ! grep -q "^$wanted.UTF-8 UTF-8" /etc/locale.gen 2>/dev/null; then
      echo "$wanted.UTF-8 UTF-8" | as_root tee -a /etc/locale.gen >/dev/null
    fi
    as_root locale-gen >/dev/null
  fi
done
