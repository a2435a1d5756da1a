#!/usr/bin/env python3
"""The Windows installer under Wine, for the user alone and for every user: installed silently,
the program and its Start-menu shortcut are in place; the uninstall command it records, run
silently, removes them and the maker's emptied folder, and leaves the user's settings in the
registry, so that a new installation finds them.

    installer_test.py SETUP.EXE      (WINEPREFIX names a prepared prefix; scripts/win32.sh)
"""
import os
import pathlib
import re
import subprocess
import sys
import tempfile
import time

SHORTCUT = "Brenvale在线进销存.lnk"
START_MENU = "Microsoft/Windows/Start Menu/Programs"
UNINSTALL_KEY = r"Software\Microsoft\Windows\CurrentVersion\Uninstall\Quovasta"
# Where the program keeps its settings, and one of them as it writes it: text in a REG_SZ value.
MAKER_KEY = r"HKEY_CURRENT_USER\Software\Vozod"
SETTINGS_KEY = MAKER_KEY + r"\Ruzov\2v3a5v7e9"
SETTING = ("QuovastaName", "Brenvale测试公司")

ENV = dict(os.environ, WINEDEBUG="-all", WINEDLLOVERRIDES="winemenubuilder.exe=d",
           LANG="zh_CN.UTF-8")
failures = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what)
    if not condition:
        failures.append(what)


def wine(*args):
    return subprocess.run(["wine", *args], env=ENV, capture_output=True, timeout=120)


def unix_paths(*windows_paths):
    out = subprocess.run(["winepath", "-u", *windows_paths], env=ENV, capture_output=True,
                         check=True, timeout=60).stdout.decode()
    return [pathlib.Path(line) for line in out.splitlines()]


def export(key, scratch):
    """The key's values as `reg export` writes them (UTF-16), or None when the key is missing."""
    target = scratch / "export.reg"
    target.unlink(missing_ok=True)
    if wine("reg", "export", key, windows_path(target), "/y").returncode != 0:
        return None
    return target.read_text(encoding="utf-16")


def windows_path(path):
    # Wine's Z: drive is the Unix root.
    return "Z:" + str(path).replace("/", "\\")


def reg_text(text):
    return text.replace("\\", "\\\\").replace('"', '\\"')


def recorded_command(exported):
    """The uninstall command in the exported record, as program and arguments."""
    for line in exported.splitlines():
        if line.startswith('"UninstallString"="'):
            command = re.sub(r"\\(.)", r"\1", line[len('"UninstallString"="'):-1])
            program, _, arguments = command.partition('" ')
            return [program.strip('"'), *arguments.split()]
    return None


def eventually(condition, seconds=60):
    deadline = time.monotonic() + seconds
    while not condition():
        if time.monotonic() > deadline:
            return False
        time.sleep(0.2)
    return True


def main():
    setup = pathlib.Path(sys.argv[1]).resolve()
    # One server for all the commands below. Wine's background services start with the first
    # command and stay: they hold /dev/null rather than the pipes of the commands we read.
    subprocess.run(["wineserver", "-p"], env=ENV, check=True)
    subprocess.run(["wine", "cmd", "/c", "exit"], env=ENV, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, timeout=120)
    try:
        with tempfile.TemporaryDirectory() as folder:
            run(setup, pathlib.Path(folder))
    finally:
        subprocess.run(["wineserver", "-k"], env=ENV)
    if failures:
        sys.exit(f"{len(failures)} check(s) failed")


def run(setup, scratch):
    output = wine("cmd", "/c", "echo %APPDATA%&echo %LOCALAPPDATA%&echo %ProgramData%&"
                  "echo %ProgramW6432%").stdout.decode()
    roaming, local, common, programs = unix_paths(
        *[line.strip() for line in output.splitlines() if line.strip()])
    # Each kind of installation: its switch, where the shortcut and the program go, and the hive
    # that records the uninstall command.
    cases = [
        ("for the user alone", "/CurrentUser", roaming / START_MENU, local / "Programs",
         "HKEY_CURRENT_USER"),
        ("for every user", "/AllUsers", common / START_MENU, programs, "HKEY_LOCAL_MACHINE"),
    ]
    maker_key_existed = export(MAKER_KEY, scratch) is not None
    try:
        for name, switch, menu, programs_folder, hive in cases:
            print(f"== {name}")
            install_store_and_uninstall(setup, scratch, switch, menu / SHORTCUT,
                                        programs_folder / "Brenvale/Quovasta",
                                        hive + "\\" + UNINSTALL_KEY)
    finally:
        if not maker_key_existed:
            wine("reg", "delete", MAKER_KEY, "/f")


def install_store_and_uninstall(setup, scratch, switch, shortcut, folder, uninstall_key):
    program = folder / "quovasta.exe"
    check(wine(windows_path(setup), "/S", switch).returncode == 0, "the installer ran")
    check(program.is_file(), f"the program is in its programs folder: {program}")
    check(shortcut.is_file(), f"the Start menu has {shortcut}")
    if shortcut.is_file():
        check("quovasta.exe".encode("utf-16-le") in shortcut.read_bytes().lower(),
              "the shortcut starts quovasta.exe")
    uninstall = recorded_command(export(uninstall_key, scratch) or "")
    check(uninstall is not None and switch in uninstall,
          f"its uninstall command is recorded in {uninstall_key}: {uninstall}")

    name, text = SETTING
    (scratch / "setting.reg").write_text(
        f'Windows Registry Editor Version 5.00\r\n\r\n[{SETTINGS_KEY}]\r\n'
        f'"{name}"="{reg_text(text)}"\r\n', encoding="utf-16")
    check(wine("reg", "import", windows_path(scratch / "setting.reg")).returncode == 0,
          "a setting was stored")

    if uninstall:
        # As the system runs it, silently: it copies itself away and returns at once; removing
        # its own record is its last step.
        check(wine(uninstall[0], "/S", *uninstall[1:]).returncode == 0, "the uninstaller ran")
        check(eventually(lambda: export(uninstall_key, scratch) is None), "its record is gone")
    check(not program.exists() and not (folder / "uninstall.exe").exists(), "the program is gone")
    check(not folder.exists(), "its folder is gone")
    check(not folder.parent.exists(), f"the emptied {folder.parent.name} folder is gone")
    check(not shortcut.exists(), "the shortcut is gone")
    stored = export(SETTINGS_KEY, scratch) or ""
    check(f'"{name}"="{reg_text(text)}"' in stored, "the setting is still in the registry")


if __name__ == "__main__":
    main()
