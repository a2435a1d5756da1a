#!/usr/bin/env bash
# Installs what the build and the tests need, builds with warnings as errors and runs every test:
# CTest (each test that opens windows on a private desktop of its own), then the steps in
# scripts/test-steps/.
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

echo "== tests"
ctest --test-dir "$build" --output-on-failure --timeout 300

for step in scripts/test-steps/*.sh; do
  [[ -e "$step" ]] || continue
  echo "== $(basename "$step" .sh)"
  # A step that starts the program gets a private desktop too.
  tests/fixtures/private-desktop.sh bash "$step" "$build"
done
