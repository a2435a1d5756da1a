#!/usr/bin/env bash
# Builds the Debian package from build folder $1 (default build-package, configured as a release
# build without tests when new) into its package/ folder, and prints the package's path.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
build=${1:-build-package}
scripts/install-deps.sh build
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUOVASTA_TESTS=OFF >&2
fi
cmake --build "$build" >&2
rm -f "$build"/package/*.deb
cpack --config "$build/CPackConfig.cmake" -B "$build/package" >&2
realpath "$build"/package/*.deb
