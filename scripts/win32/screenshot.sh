#!/usr/bin/env bash
# Takes a picture of the Windows program under Wine on the current display: the main window with
# its status bar and the exit question over it. scripts/win32/screenshot.sh BUILD PNG
set -euo pipefail
build=$(cd "$1" && pwd)
picture=$2
export WINEPREFIX="$build/wine-prefix" WINEDEBUG=-all WINEDLLOVERRIDES="winemenubuilder.exe=d"
export LANG=zh_CN.UTF-8
wineserver -p
trap 'wineserver -k 2>/dev/null || true' EXIT
wine "$build/shell/quovasta.exe" &
program=$!
window=""
for _ in $(seq 100); do
  window=$(xdotool search --name 'Brenvale在线进销存' 2>/dev/null | head -1) && [[ -n "$window" ]] && break
  sleep 0.2
done
[[ -n "$window" ]] || { echo "the main window did not open" >&2; exit 1; }
# The close box's question, as the user sees it over the window.
xdotool windowactivate "$window" 2>/dev/null || xdotool windowfocus "$window"
sleep 0.5
xdotool key --clearmodifiers alt+F4
question=""
for _ in $(seq 50); do
  question=$(xdotool search --name '^提示$' 2>/dev/null | head -1) && [[ -n "$question" ]] && break
  sleep 0.2
done
[[ -n "$question" ]] || { echo "the exit question (提示) did not appear; no picture taken" >&2; exit 1; }
sleep 1
import -window root "$picture"
wineserver -k
wait "$program" 2>/dev/null || true
echo "wrote $picture"
