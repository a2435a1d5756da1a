#!/usr/bin/env bash
# The Windows program: installs the cross-compiler, Wine and NSIS, builds quovasta.exe and its
# tests with mingw-w64 into build-win32/, checks that the program needs only system DLLs, runs the
# tests under Wine on a private display, builds the installer (build-win32/quovasta-setup.exe),
# installs and uninstalls it under Wine, and renews docs/screenshot-windows.png.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/install-deps.sh build win32

build=${QUOVASTA_WIN32_BUILD_DIR:-build-win32}
cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=platform/win32/Toolchain.cmake \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUOVASTA_WERROR=ON -DQUOVASTA_TESTS=ON >/dev/null
cmake --build "$build" -j2

echo "== system DLLs only"
# The C++ runtime is linked in statically, so the program starts on a bare Windows; a new system
# DLL the program comes to use goes into this list.
imports=$(x86_64-w64-mingw32-objdump -p "$build/shell/quovasta.exe" |
  sed -n 's/^[[:space:]]*DLL Name: //p')
[[ -n "$imports" ]] || { echo "no imports read from quovasta.exe" >&2; exit 1; }
system='advapi32|comctl32|comdlg32|gdi32|kernel32|msvcrt|ole32|oleaut32|shell32|urlmon|user32'
if foreign=$(grep -viE "^($system)\.dll$" <<<"$imports"); then
  echo "quovasta.exe needs DLLs that Windows does not bring: ${foreign//$'\n'/ }" >&2
  exit 1
fi

export WINEPREFIX="$root/$build/wine-prefix"
scripts/win32/prefix.sh

echo "== tests under Wine"
tests/fixtures/private-desktop.sh bash scripts/win32/ctest.sh "$build"

echo "== installer"
scripts/win32/installer.sh "$build"
python3 tests/platform-win32/installer_test.py "$build/quovasta-setup.exe"

echo "== screenshot"
screenshot=${QUOVASTA_WIN32_SCREENSHOT:-docs/screenshot-windows.png}
tests/fixtures/private-desktop.sh bash scripts/win32/screenshot.sh "$build" "$screenshot"
