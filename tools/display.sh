# Sourced by the test and run scripts: starts a private virtual display with a small window manager
# (Wine waits seconds on every hidden window without one) and stops it when the script exits.
# An argument gives the screen's size in pixels, 1280x1024 by default.
start_virtual_display() {
  local n=90 size="${1:-1280x1024}"
  while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 "${size}x24" -dpi 96 -noreset -nolisten tcp >/dev/null 2>&1 &
  SLF_XVFB_PID=$!
  for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.05; done
  export DISPLAY=":$n"
  openbox >/dev/null 2>&1 &
  SLF_WM_PID=$!
  trap stop_virtual_display EXIT
}

stop_virtual_display() {
  kill "${SLF_WM_PID:-}" "${SLF_XVFB_PID:-}" 2>/dev/null || true
}

# Wine in a prefix of the build's own, in the zh_CN locale so that its ANSI code page is 936.
use_wine_prefix() {
  export WINEPREFIX="$1" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "test: preparing the Wine prefix $WINEPREFIX"
    wineboot -i >/dev/null 2>&1
    wineserver -w
  fi
}
