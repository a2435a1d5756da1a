#!/usr/bin/env bash
# Runs the settings store's tests once more, built with AddressSanitizer and
# UndefinedBehaviorSanitizer, in a build folder of their own under the main one ($1).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build="$1/asan"
sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUOVASTA_TESTS=ON \
  -DQUOVASTA_WERROR=ON -DCMAKE_CXX_FLAGS="$sanitizers" >/dev/null
cmake --build "$build" --target store_contract_test hive_test -j2
for test in store_contract_test hive_test; do
  ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    "$build/tests/settings-store/$test" --gtest_brief=1
done
