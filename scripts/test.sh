#!/usr/bin/env bash
# Installs what the build and the tests need, builds with warnings as errors and runs every test
# on a private X display.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/install-deps.sh build test

build=${QUOVASTA_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUOVASTA_WERROR=ON \
  -DQUOVASTA_TESTS=ON >/dev/null
cmake --build "$build"

echo "== formatting"
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror

# The tests get a home of their own, so that nothing of the user's is read or written.
scratch=$(mktemp -d)
export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data" \
  XDG_CACHE_HOME="$scratch/cache" XDG_RUNTIME_DIR="$scratch/runtime" NO_AT_BRIDGE=1
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset SESSION_MANAGER DBUS_SESSION_BUS_ADDRESS http_proxy https_proxy no_proxy

source scripts/lib/display.sh
trap 'stop_display; rm -rf "$scratch"' EXIT
start_display

echo "== tests"
ctest --test-dir "$build" --output-on-failure --timeout 300

for step in scripts/test-steps/*.sh; do
  [[ -e "$step" ]] || continue
  echo "== $(basename "$step" .sh)"
  bash "$step" "$build"
done
