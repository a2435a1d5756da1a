#!/usr/bin/env bash
# Prepares a Wine prefix for the Windows program: WINEPREFIX must name it. Chinese text needs the
# CJK font of Debian in the prefix and the UI faces (SimSun, 宋体, Tahoma, MS Shell Dlg, MS Sans
# Serif, Microsoft Sans Serif) replaced by it or linked to it; Wine's own fonts go into the
# prefix's Fonts folder beside it.
set -euo pipefail
: "${WINEPREFIX:?names the prefix to prepare}"
export WINEDEBUG=-all WINEDLLOVERRIDES="winemenubuilder.exe=d"
[[ -f "$WINEPREFIX/.quovasta-ready" ]] && exit 0
rm -rf "$WINEPREFIX"
mkdir -p "$(dirname "$WINEPREFIX")"
wineboot -i >/dev/null 2>&1
wineserver -w
cjk=/usr/share/fonts/truetype/wqy/wqy-microhei.ttc
fonts="$WINEPREFIX/drive_c/windows/Fonts"
mkdir -p "$fonts"
cp /usr/share/wine/fonts/* "$fonts/"
cp "$cjk" "$fonts/"
python3 - "$WINEPREFIX/quovasta-fonts.reg" <<'PY'
import sys

faces = ["SimSun", "宋体", "Tahoma", "MS Shell Dlg", "MS Shell Dlg 2", "MS Sans Serif",
         "Microsoft Sans Serif"]
cjk = "WenQuanYi Micro Hei"
link = "wqy-microhei.ttc," + cjk


def multi_string(*items):
    data = ("\0".join(items) + "\0\0").encode("utf-16-le")
    return "hex(7):" + ",".join(f"{b:02x}" for b in data)


lines = ["Windows Registry Editor Version 5.00", "",
         "[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]"]
# The Chinese faces are the CJK font itself; the Western ones keep their Latin letters and
# borrow the Chinese ones through font linking.
lines += [f'"{face}"="{cjk}"' for face in ("SimSun", "宋体")]
lines += ["", "[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\FontLink\\SystemLink]"]
lines += [f'"{face}"={multi_string(link)}' for face in faces]
open(sys.argv[1], "w", encoding="utf-16").write("\r\n".join(lines) + "\r\n")
PY
wine regedit /S "$(winepath -w "$WINEPREFIX/quovasta-fonts.reg")"
wineserver -w
touch "$WINEPREFIX/.quovasta-ready"
