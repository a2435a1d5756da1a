#!/usr/bin/env python3
"""The Debian package: its dependencies name the packages of the libraries the program links; it
installs with apt-get; the program starts from its menu entry and shows its main window with its
icon; removal leaves the machine's packages and files as they were.

Usage (as root, on an X display): package_test.py QUOVASTA_DEB"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "fixtures"))
import desktop  # noqa: E402
from metadata import desktop_entry  # noqa: E402

PACKAGE = "quovasta"
MENU_ENTRY = "/usr/share/applications/quovasta.desktop"
MAIN_WINDOW = "Brenvale在线进销存"
SERVICE = os.path.join(here, "..", "fixtures", "service.py")
MAINTAINER_SCRIPTS = {"preinst", "postinst", "prerm", "postrm", "config"}


def run(*args, **kwargs):
    return subprocess.run(args, capture_output=True, text=True, **kwargs)


def apt_get(*args, cwd=None):
    env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
    result = run("apt-get", "-y", "-o", "DPkg::Lock::Timeout=120", *args, cwd=cwd, env=env)
    if result.returncode:
        raise AssertionError(f"apt-get {' '.join(args)} failed:\n{result.stdout}{result.stderr}")


def packages():
    """Every package dpkg holds as present in any way, with its version and state."""
    out = run("dpkg-query", "-W", "-f", "${binary:Package}\t${Version}\t${db:Status-Abbrev}\n")
    rows = (line.split("\t") for line in out.stdout.splitlines())
    return {name: (version, state.strip()) for name, version, state in rows if state[1:2] != "n"}


def owner(library):
    """The package that ships a library, under whichever of /lib and /usr/lib dpkg knows it."""
    candidates = [library]
    for a, b in (("/usr/lib/", "/lib/"), ("/lib/", "/usr/lib/")):
        if library.startswith(a):
            candidates.append(b + library[len(a):])
    for path in candidates:
        found = run("dpkg-query", "-S", path)
        if found.returncode == 0:
            return found.stdout.split(":")[0]
    raise AssertionError(f"no package ships {library}")


def linked_packages(binary):
    """The packages of the libraries the binary names as NEEDED."""
    dynamic = run("objdump", "-p", binary).stdout.splitlines()
    needed = {line.split()[1] for line in dynamic if line.split()[:1] == ["NEEDED"]}
    resolved = {}
    for line in run("ldd", binary).stdout.splitlines():
        name, _, path = line.strip().partition(" => ")
        if name in needed and path.startswith("/"):
            resolved[name] = path.split(" (")[0]
    if needed - resolved.keys():
        raise AssertionError(f"libraries not found: {sorted(needed - resolved.keys())}")
    return {owner(path) for path in resolved.values()}


def check_package_file(deb):
    faults = []
    with tempfile.TemporaryDirectory() as tree:
        subprocess.run(["dpkg-deb", "-x", deb, tree], check=True)
        linked = linked_packages(os.path.join(tree, "usr/bin/quovasta"))
        subprocess.run(["dpkg-deb", "-e", deb, os.path.join(tree, "DEBIAN")], check=True)
        scripts = MAINTAINER_SCRIPTS & set(os.listdir(os.path.join(tree, "DEBIAN")))
    depends = run("dpkg-deb", "-f", deb, "Depends").stdout
    listed = {alternative.split()[0].split(":")[0] for item in depends.split(",")
              for alternative in item.split("|") if alternative.strip()}
    faults += [f"Depends lacks {name}, which ships a library the program links"
               for name in sorted(linked - listed)]
    # Without maintainer scripts removal deletes the package's own files and nothing else, such
    # as a user's settings.
    faults += [f"the package runs the maintainer script {name}" for name in sorted(scripts)]
    return faults


def check_started_from_menu(files):
    """Starts the program as the menu entry says and checks its main window."""
    faults = []
    if MENU_ENTRY not in files:
        return [f"the package does not install {MENU_ENTRY}"]
    entry = desktop_entry(MENU_ENTRY)
    program = shutil.which(entry["Exec"].split()[0])
    if program not in files:
        return [f"Exec={entry['Exec']!r} finds {program}, not a file of the package"]
    service = desktop.Service(SERVICE)
    started = desktop.Program(program, service)
    try:
        window = desktop.wait_window(started.pid, MAIN_WINDOW)
        # The dock groups the window with its launcher by the class half of WM_CLASS.
        window_class = desktop.wm_class(window).split(",")[-1].strip().strip('"')
        if window_class != entry.get("StartupWMClass"):
            faults.append(f"window class {window_class!r}, StartupWMClass "
                          f"{entry.get('StartupWMClass')!r}")
        icon = run("xprop", "-id", str(window), "-notype", "-len", "8", "_NET_WM_ICON").stdout
        if "Icon (" not in icon:
            faults.append(f"the main window has no icon for the task switcher: {icon.strip()}")
        desktop.wait_until(lambda: any(e.startswith("LOADED ") for e in service.events()),
                           what="the service's page to load")
    finally:
        started.stop()
        service.stop()
    return faults


def installed_files():
    listed = run("dpkg-query", "-L", PACKAGE).stdout.splitlines()
    return {path for path in listed if os.path.isfile(path)}


def main(deb):
    deb = os.path.abspath(deb)
    # A kill of the test still removes the package (finally below).
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("terminated"))
    before = packages()
    if PACKAGE in before:
        print(f"FAIL: {PACKAGE} is installed already; the test would not leave it as it was")
        return 1
    faults = check_package_file(deb)
    brought = {PACKAGE}
    try:
        apt_get("install", f"./{os.path.basename(deb)}", cwd=os.path.dirname(deb))
        brought |= packages().keys() - before.keys()
        files = installed_files()
        faults += check_started_from_menu(files)
        apt_get("remove", PACKAGE)
        if PACKAGE in packages():
            faults.append(f"removal left {PACKAGE} behind as {packages()[PACKAGE]}")
        faults += [f"removal left {path}" for path in sorted(files) if os.path.lexists(path)]
    finally:
        # What the install brought along goes again; packages others install meanwhile stay.
        leftover = sorted(brought & packages().keys())
        if leftover:
            apt_get("purge", *leftover)
    after = packages()
    faults += [f"{name} was {before.get(name)} before the test and is {after.get(name)} after"
               for name in sorted(before.keys() | brought) if after.get(name) != before.get(name)]
    for fault in faults:
        print(f"FAIL: {fault}")
    if not faults:
        print(f"{os.path.basename(deb)}: installed, started from its menu entry, removed")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
