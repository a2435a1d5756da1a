#!/usr/bin/env bash
# Fuzzes the hive parser with libFuzzer for a bounded time; a crash, a sanitizer report or a hive
# that does not read back as itself fails the step. Its build and findings stay under $1.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out="$1/hive-fuzz"
fuzz="$root/tests/settings-store/fuzz"
mkdir -p "$out/corpus"
# shellcheck disable=SC2046
clang++ -std=c++17 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
  -I"$root" $(pkg-config --cflags glib-2.0) -o "$out/hive_fuzz" "$fuzz/HiveFuzz.cpp" \
  "$root"/platform/gtk/Registry{Hive,HiveParse,HiveSerialize,Text}.cpp \
  $(pkg-config --libs glib-2.0)
if ! "$out/hive_fuzz" "$out/corpus" "$fuzz/corpus" -dict="$fuzz/hive.dict" -max_total_time=30 \
  -timeout=5 -rss_limit_mb=2048 -artifact_prefix="$out/" -print_final_stats=1 >"$out/log" 2>&1; then
  tail -n 80 "$out/log"
  exit 1
fi
grep '^stat::' "$out/log"
