#!/usr/bin/env bash
# Installs what the benchmark needs, builds the program for release and measures it against a
# browser's app window and a bare window of the same engine on a private desktop. Arguments go
# to bench.py (--quick for a short run while developing; --help for the rest).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/install-deps.sh build bench
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUOVASTA_TESTS=OFF >/dev/null
cmake --build build-release --target quovasta -j2
# shellcheck disable=SC2046
c++ -std=c++17 -O2 -Wall -Wextra -Werror -o build-release/bare-window bench/bare_window.cpp \
  $(pkg-config --cflags --libs webkit2gtk-4.1)
# It starts its own display, session bus and session manager.
python3 bench/bench.py build-release/shell/quovasta build-release/bare-window "$@"
