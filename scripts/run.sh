#!/usr/bin/env bash
# Installs what the program needs, builds it and runs it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/install-deps.sh build
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUOVASTA_TESTS=OFF >/dev/null
cmake --build build --target quovasta
exec build/shell/quovasta "$@"
