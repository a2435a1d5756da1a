#!/usr/bin/env bash
# Makes docs/screenshot.png: the main window showing the service's stock list with its menu (the
# benchmark's realistic pages, bench/page_server.py), on a private display and with per-user
# folders of its own, so nothing of the user's shows in the picture.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/install-deps.sh build test
build=${QUOVASTA_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target quovasta

scratch=$(mktemp -d)
export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data" \
  XDG_CACHE_HOME="$scratch/cache" XDG_RUNTIME_DIR="$scratch/runtime" NO_AT_BRIDGE=1
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset SESSION_MANAGER DBUS_SESSION_BUS_ADDRESS https_proxy no_proxy

# The size the metainfo's screenshot entry states.
export QUOVASTA_SCREEN=1280x800x24
source scripts/lib/display.sh
service='' program='' bus=''
finish() {
  [[ -n "$program" ]] && kill "$program" 2>/dev/null
  [[ -n "$service" ]] && kill "$service" 2>/dev/null
  [[ -n "$bus" ]] && kill "$bus" 2>/dev/null
  stop_display
  rm -rf "$scratch"
}
trap finish EXIT
start_display
# A session bus of its own, as a user's desktop has: the pages then run in their sandbox, and the
# picture shows no notice about it.
{
  read -r DBUS_SESSION_BUS_ADDRESS
  read -r bus
} < <(dbus-daemon --session --fork --print-address=1 --print-pid=1)
export DBUS_SESSION_BUS_ADDRESS

# wait_for_line FILE PATTERN: waits up to 30 s for a line of FILE to match PATTERN.
wait_for_line() {
  for _ in $(seq 600); do
    grep -q "$2" "$1" 2>/dev/null && return 0
    sleep 0.05
  done
  echo "timed out waiting for '$2' in $1" >&2
  return 1
}

events="$scratch/events"
python3 bench/page_server.py --events "$events" --lifetime 120 >"$scratch/port" &
service=$!
wait_for_line "$scratch/port" '^[0-9]'
http_proxy="http://127.0.0.1:$(head -n1 "$scratch/port")" "$build/shell/quovasta" 2>/dev/null &
program=$!

wait_for_line "$events" '^LOADED /$'

# The page has loaded; the picture is taken once two frames in a row are the same.
import -window root "ppm:$scratch/last.ppm"
for _ in $(seq 40); do
  sleep 0.25
  import -window root "ppm:$scratch/frame.ppm"
  cmp -s "$scratch/frame.ppm" "$scratch/last.ppm" && break
  mv "$scratch/frame.ppm" "$scratch/last.ppm"
done
mkdir -p docs
convert "$scratch/last.ppm" -strip docs/screenshot.png
echo "wrote docs/screenshot.png"
