# A private X display with a real window manager, for tests and screenshots.
# start_display: sets DISPLAY and starts Xvfb and openbox; stop_display ends both.

start_display() {
  local fifo
  fifo=$(mktemp -u) && mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 "${QUOVASTA_SCREEN:-1280x1024x24}" -nolisten tcp -dpi 96 3>"$fifo" \
    >/dev/null 2>&1 &
  QUOVASTA_XVFB_PID=$!
  local number
  read -r number <"$fifo"
  rm -f "$fifo"
  export DISPLAY=":$number"
  openbox >/dev/null 2>&1 &
  QUOVASTA_WM_PID=$!
  # The window manager is ready once it has claimed the screen.
  for _ in $(seq 100); do
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
      # The first synthetic key switches the server to the test device's keyboard map, and the
      # window manager lets go of its key bindings while it takes them again: a key pressed then
      # (Alt+F4 to close a window) goes astray. Switch now, before any test presses one.
      xdotool key --clearmodifiers Shift_L
      sleep 0.2
      return 0
    fi
    sleep 0.05
  done
  echo "openbox did not start" >&2
  return 1
}

stop_display() {
  [[ -n "${QUOVASTA_WM_PID:-}" ]] && kill "$QUOVASTA_WM_PID" 2>/dev/null
  [[ -n "${QUOVASTA_XVFB_PID:-}" ]] && kill "$QUOVASTA_XVFB_PID" 2>/dev/null
  wait 2>/dev/null || true
}
