#!/usr/bin/env bash
# Installs the Debian packages listed in scripts/deps/<list>.txt for each list named.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
packages=()
for list in "$@"; do
  while read -r name; do
    [[ -z "$name" || "$name" == \#* ]] || packages+=("$name")
  done <"$here/deps/$list.txt"
done
missing=()
for name in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q 'install ok installed' || missing+=("$name")
done
if ((${#missing[@]})); then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
