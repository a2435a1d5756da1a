#!/usr/bin/env bash
# Builds the settings hive for release and measures it with bench/hive_bench.cpp against GLib's
# key file. Usage: bench/hive.sh [build-folder] [--reps N] [--sizes 1000,20000,100000]; the
# build folder defaults to build-release. Needs only the build's packages.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
build=build-release
if [[ $# -gt 0 && $1 != --* ]]; then
  build=$1
  shift
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUOVASTA_TESTS=OFF >/dev/null
cmake --build "$build" --target quovasta_hive -j2 >/dev/null
# shellcheck disable=SC2046
c++ -std=c++17 -O2 -DNDEBUG -Wall -Wextra -Werror -I"$root" -o "$build/hive-bench" \
  bench/hive_bench.cpp "$build/platform/hive/libquovasta_hive.a" \
  "$build/platform/libquovasta_utf16.a" $(pkg-config --cflags --libs glib-2.0)
"$build/hive-bench" "$@"
