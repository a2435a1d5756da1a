#!/usr/bin/env bash
# Runs the Windows tests of a build folder under Wine on the current display:
# scripts/win32/ctest.sh BUILD [ctest arguments].
set -euo pipefail
build=$(cd "$1" && pwd)
shift
export WINEPREFIX="$build/wine-prefix" WINEDEBUG=-all WINEDLLOVERRIDES="winemenubuilder.exe=d"
export LANG=zh_CN.UTF-8
# Wine's background services would keep CTest's output open: they start, and stay, before it.
wineserver -p
wine cmd /c exit
trap 'wineserver -k 2>/dev/null || true' EXIT
ctest --test-dir "$build" --output-on-failure --timeout 120 "$@"
