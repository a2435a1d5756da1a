#!/usr/bin/env bash
# Builds the Debian package from the main build ($1), installs it with apt-get, starts the
# installed program from its menu entry and removes the package again.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
present() { dpkg-query -W -f='${db:Status-Abbrev}' quovasta 2>/dev/null | grep -q '^.[^n]'; }
deb=$("$root/scripts/package.sh" "$1" 2>"$1/package.log") || {
  cat "$1/package.log"
  exit 1
}
# Should the test itself be killed, the package it installed still goes again.
if ! present; then
  trap '! present || apt-get purge -y -qq -o DPkg::Lock::Timeout=120 quovasta >/dev/null' EXIT
fi
python3 "$root/tests/packaging/package_test.py" "$deb"
