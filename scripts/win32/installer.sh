#!/usr/bin/env bash
# Builds the Windows installer from a mingw build: scripts/win32/installer.sh BUILD, which
# writes BUILD/quovasta-setup.exe.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "$1" && pwd)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
# The installed program carries no debugging information.
x86_64-w64-mingw32-strip -o "$build/quovasta-stripped.exe" "$build/shell/quovasta.exe"
makensis -V2 -DPROGRAM="$build/quovasta-stripped.exe" -DVERSION="$version" \
  -DICON="$root/platform/win32/resources/quovasta.ico" -DOUTFILE="$build/quovasta-setup.exe" \
  "$root/installer/quovasta.nsi"
echo "wrote $build/quovasta-setup.exe"
