#!/usr/bin/env bash
# Runs the settings store's tests once more, built with AddressSanitizer and
# UndefinedBehaviorSanitizer, in a build folder of their own under the main one ($1).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build="$1/asan"
sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUOVASTA_TESTS=ON \
  -DQUOVASTA_WERROR=ON -DCMAKE_CXX_FLAGS="$sanitizers" >/dev/null
cmake --build "$build" --target settings_store_tests -j2
ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  "$build/tests/settings-store/settings_store_tests" --gtest_brief=1
