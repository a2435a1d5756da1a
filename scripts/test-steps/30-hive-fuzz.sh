#!/usr/bin/env bash
# Fuzzes the hive parser with libFuzzer for a bounded time; a crash, a sanitizer report or a hive
# that does not read back as itself fails the step. Its build and findings stay under $1.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out="$1/hive-fuzz"
fuzz="$root/tests/settings-store/fuzz"
# Every library is instrumented for coverage; only the fuzzer itself links libFuzzer's main.
flags="-g -O1 -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all"
cmake -S "$root" -B "$out" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE= -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DQUOVASTA_TESTS=ON -DQUOVASTA_FUZZ=ON >/dev/null
cmake --build "$out" --target hive_fuzz -j2
mkdir -p "$out/corpus"
if ! "$out/tests/settings-store/fuzz/hive_fuzz" "$out/corpus" "$fuzz/corpus" \
  -dict="$fuzz/hive.dict" -max_total_time=30 -timeout=5 -rss_limit_mb=2048 \
  -artifact_prefix="$out/" -print_final_stats=1 >"$out/log" 2>&1; then
  tail -n 80 "$out/log"
  exit 1
fi
grep '^stat::' "$out/log"
