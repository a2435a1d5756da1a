#!/usr/bin/env python3
"""`cmake --install` puts the program, its menu entry, its metadata and its theme icons in their
standard places, and the desktop's own validators accept them.

Usage: install_test.py BUILD_DIR PROJECT_VERSION"""

import os
import struct
import subprocess
import sys
import tempfile

from metadata import desktop_entry, newest_release

DESKTOP = "share/applications/quovasta.desktop"
METAINFO = "share/metainfo/example.brenvale.quovasta.metainfo.xml"
ICONS = "share/icons/hicolor"
PNG_SIZES = (16, 24, 32, 48, 64, 128, 256)

# Fields the menu shows or relies on: name, Chinese name, menu placement.
ENTRY_FIELDS = {
    "Name": "Quovasta",
    "Name[zh_CN]": "Brenvale在线进销存",
    "Icon": "quovasta",
}


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", head[16:24])


def check_files(prefix):
    faults = []
    if not os.access(os.path.join(prefix, "bin/quovasta"), os.X_OK):
        faults.append("bin/quovasta is missing or not executable")
    for path in (DESKTOP, METAINFO, f"{ICONS}/scalable/apps/quovasta.svg"):
        if not os.path.isfile(os.path.join(prefix, path)):
            faults.append(f"{path} is missing")
    for size in PNG_SIZES:
        path = f"{ICONS}/{size}x{size}/apps/quovasta.png"
        full = os.path.join(prefix, path)
        found = png_size(full) if os.path.isfile(full) else "missing"
        if found != (size, size):
            faults.append(f"{path}: {found}, expected a {size}x{size} PNG")
    return faults


def check_validators(prefix):
    faults = []
    # Hints and warnings count as faults too: desktop-file-validate prints nothing for a clean file.
    desktop = subprocess.run(["desktop-file-validate", os.path.join(prefix, DESKTOP)],
                             capture_output=True, text=True)
    if desktop.returncode or desktop.stdout.strip() or desktop.stderr.strip():
        faults.append(f"desktop-file-validate:\n{desktop.stdout}{desktop.stderr}")
    # The tree check also follows the metainfo's launchable to the installed desktop entry.
    tree = subprocess.run(["appstreamcli", "validate-tree", "--no-net", prefix],
                          capture_output=True, text=True)
    if tree.returncode:
        faults.append(f"appstreamcli validate-tree:\n{tree.stdout}{tree.stderr}")
    return faults


def check_entry(prefix, version):
    faults = []
    entry = desktop_entry(os.path.join(prefix, DESKTOP))
    for key, expected in ENTRY_FIELDS.items():
        if entry.get(key) != expected:
            faults.append(f"desktop entry {key}={entry.get(key)!r}, expected {expected!r}")
    if not {"Office", "Finance"} <= set(entry.get("Categories", "").split(";")):
        faults.append(f"desktop entry Categories={entry.get('Categories')!r} "
                      "lacks Office or Finance")
    # A launcher finds Exec's program on PATH, which holds the prefix's bin folder.
    program = entry.get("Exec", "").split()[0]
    if os.path.join(prefix, "bin", program) != os.path.join(prefix, "bin/quovasta"):
        faults.append(f"Exec={entry.get('Exec')!r} does not start the installed program")
    release = newest_release(os.path.join(prefix, METAINFO))
    if release != version:
        faults.append(f"newest release in the metainfo is {release}, the project is {version}")
    return faults


def main(build, version):
    with tempfile.TemporaryDirectory(prefix="quovasta-install-") as prefix:
        subprocess.run(["cmake", "--install", build, "--prefix", prefix], check=True,
                       stdout=subprocess.DEVNULL)
        faults = check_files(prefix)
        if not faults:
            faults = check_validators(prefix) + check_entry(prefix, version)
    for fault in faults:
        print(f"FAIL: {fault}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
