#!/usr/bin/env bash
# The platform interface and the toolkit-free sources must compile for Windows: each is checked
# with the mingw-w64 compiler in a translation unit that includes <windows.h> first, so that no
# name of ours collides with one of its macros.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
compiler=x86_64-w64-mingw32-g++-posix
flags=(-std=c++17 -fsyntax-only -Wall -Wextra -Werror -DUNICODE -D_UNICODE -I"$root" -x c++ -)
mapfile -t files < <(git ls-files 'platform/*.h' 'platform/*.cpp' | grep -v -E '^platform/(gtk|hive)/')
failed=0
for file in "${files[@]}"; do
  if ! printf '#include <windows.h>\n#include "%s"\n' "$file" | "$compiler" "${flags[@]}"; then
    echo "does not compile next to <windows.h>: $file" >&2
    failed=1
  fi
done
echo "${#files[@]} files compile next to <windows.h>"
exit "$failed"
