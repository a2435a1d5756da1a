#!/usr/bin/env bash
# The Windows program, built with mingw-w64 and tested under Wine, its installer and screenshot.
set -euo pipefail
build=$(cd "$1" && pwd)
cd "$(dirname "$0")/../.."
# The test run keeps its screenshot in the build folder; the README's command renews the docs'.
QUOVASTA_WIN32_SCREENSHOT="$build/screenshot-windows.png" exec bash scripts/win32.sh
