# A private X display with a real window manager, for tests and screenshots.
# start_display: sets DISPLAY and starts Xvfb and openbox; stop_display ends both.

# One attempt; on failure says why on standard error and leaves nothing running.
start_display_once() {
  local fifo log number=""
  fifo=$(mktemp -u) && mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 "${QUOVASTA_SCREEN:-1280x1024x24}" -nolisten tcp -dpi 96 3>"$fifo" \
    >/dev/null 2>&1 &
  QUOVASTA_XVFB_PID=$!
  read -r number <"$fifo" || true
  rm -f "$fifo"
  if [[ -z "$number" ]]; then
    echo "Xvfb did not start" >&2
    stop_display
    return 1
  fi
  export DISPLAY=":$number"
  log=$(mktemp)
  openbox >"$log" 2>&1 &
  QUOVASTA_WM_PID=$!
  # The window manager is ready once it has claimed the screen; a loaded machine may take seconds.
  for _ in $(seq 600); do
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
      rm -f "$log"
      # The first synthetic key switches the server to the test device's keyboard map, and the
      # window manager lets go of its key bindings while it takes them again: a key pressed then
      # (Alt+F4 to close a window) goes astray. Switch now, before any test presses one.
      xdotool key --clearmodifiers Shift_L
      sleep 0.2
      return 0
    fi
    kill -0 "$QUOVASTA_WM_PID" 2>/dev/null || break
    sleep 0.05
  done
  echo "openbox did not start on $DISPLAY:" >&2
  cat "$log" >&2
  rm -f "$log"
  stop_display
  return 1
}

start_display() {
  local attempt
  for attempt in 1 2 3; do
    start_display_once && return 0
    echo "display attempt $attempt failed" >&2
  done
  return 1
}

stop_display() {
  [[ -n "${QUOVASTA_WM_PID:-}" ]] && kill "$QUOVASTA_WM_PID" 2>/dev/null
  [[ -n "${QUOVASTA_XVFB_PID:-}" ]] && kill "$QUOVASTA_XVFB_PID" 2>/dev/null
  QUOVASTA_WM_PID="" QUOVASTA_XVFB_PID=""
  wait 2>/dev/null || true
}
