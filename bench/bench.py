#!/usr/bin/env python3
"""Start-up and memory of the program against a browser's app window showing the same page of
the service, and against a bare window with the same engine set-up (the engine's floor),
measured in alternating rounds on one display. Prints medians (min-max), the ratios ours /
chromium and ours / bare window, and writes them to bench/results/."""

import argparse
import ctypes
import datetime
import json
import os
import platform
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

from page_server import PageServer

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                                "fixtures"))
from session_desktop import Desktop, children_of  # noqa: E402

DEMO_URL = "http://demo.brenvale.example/"
NAVIGATIONS = 50
MAP_NOTIFY = 19
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19


class MapWatcher:
    """Notes when the first ordinary top-level window is mapped on the X server."""

    def __init__(self):
        self.x = ctypes.cdll.LoadLibrary("libX11.so.6")
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        self.x.XPending.argtypes = [ctypes.c_void_p]
        self.x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
        self.display = self.x.XOpenDisplay(None)
        self.x.XSelectInput(self.display, self.x.XDefaultRootWindow(self.display),
                            SUBSTRUCTURE_NOTIFY_MASK)
        self.mapped = None
        self.armed = False
        self.event = (ctypes.c_long * 24)()
        self.stop = False
        threading.Thread(target=self.run, daemon=True).start()

    def arm(self):
        self.mapped = None
        self.armed = True

    def run(self):
        while not self.stop:
            while self.x.XPending(self.display):
                self.x.XNextEvent(self.display, self.event)
                kind = self.event[0] & 0xFFFFFFFF
                override_redirect = self.event[6] & 0xFFFFFFFF
                if kind == MAP_NOTIFY and not override_redirect and self.armed:
                    self.mapped = time.monotonic()
                    self.armed = False
            time.sleep(0.002)


def processes_of(root, marker):
    """The program's processes: its tree, and any process that carries the run's marker."""
    found = {root} | children_of({root})
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/environ", "rb") as f:
                if marker in f.read():
                    found.add(int(pid))
        except OSError:
            continue
    return found


def pss(pids):
    """PSS in MB by process name, summed over `pids`."""
    split = {}
    for pid in pids:
        try:
            with open(f"/proc/{pid}/comm") as f:
                name = f.read().strip()
            with open(f"/proc/{pid}/smaps_rollup") as f:
                kb = next(int(line.split()[1]) for line in f if line.startswith("Pss:"))
        except (OSError, StopIteration):
            continue
        split[name] = split.get(name, 0) + kb / 1024
    return split


def fresh_environment(home, server, marker):
    env = {k: v for k, v in os.environ.items() if k not in ("no_proxy", "NO_PROXY", "https_proxy")}
    for variable, folder in (("HOME", "home"), ("XDG_CONFIG_HOME", "config"),
                             ("XDG_DATA_HOME", "data"), ("XDG_CACHE_HOME", "cache")):
        os.makedirs(os.path.join(home, folder), exist_ok=True)
        env[variable] = os.path.join(home, folder)
    env["http_proxy"] = f"http://127.0.0.1:{server.port}"
    env["QUOVASTA_BENCH_RUN"] = marker
    return env


def command(kind, binary, home, server):
    if kind != "chromium":
        return [binary]
    return ["chromium", f"--app={DEMO_URL}", f"--user-data-dir={home}/chromium",
            f"--proxy-server=127.0.0.1:{server.port}", "--no-sandbox", "--no-first-run",
            "--no-default-browser-check", "--disable-background-networking",
            "--disable-component-update", "--disable-sync", "--password-store=basic"]


def run_once(kind, binary, server, watcher, index):
    home = tempfile.mkdtemp(prefix=f"bench-{kind}-")
    marker = f"{kind}-{index}-{time.monotonic_ns()}"
    server.reset()
    watcher.arm()
    start = time.monotonic()
    process = subprocess.Popen(command(kind, binary, home, server),
                               env=fresh_environment(home, server, marker),
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        loaded = server.wait_load(0, 60)
        marker_bytes = f"QUOVASTA_BENCH_RUN={marker}".encode()
        at_load = pss(processes_of(process.pid, marker_bytes))
        time.sleep(5)
        later = pss(processes_of(process.pid, marker_bytes))
        server.command = "go"
        server.wait_load(NAVIGATIONS, 120)
        time.sleep(1)
        navigated = pss(processes_of(process.pid, marker_bytes))
        mapped = watcher.mapped
        return {
            "window_ms": (mapped - start) * 1000 if mapped else None,
            "load_ms": (loaded - start) * 1000,
            "pss_load_mb": sum(at_load.values()),
            "pss_5s_mb": sum(later.values()),
            "pss_nav_mb": sum(navigated.values()),
            "nav_growth_mb": sum(navigated.values()) - sum(at_load.values()),
            "split_5s_mb": {k: round(v, 1) for k, v in sorted(later.items())},
        }
    finally:
        pids = processes_of(process.pid, f"QUOVASTA_BENCH_RUN={marker}".encode())
        for pid in pids:
            try:
                os.kill(pid, 9)
            except OSError:
                pass
        process.wait()
        time.sleep(0.5)
        shutil.rmtree(home, ignore_errors=True)


METRICS = ["window_ms", "load_ms", "pss_load_mb", "pss_5s_mb", "pss_nav_mb", "nav_growth_mb"]


def summary(runs):
    out = {}
    for metric in METRICS:
        values = [r[metric] for r in runs if r[metric] is not None]
        out[metric] = {"median": statistics.median(values), "min": min(values), "max": max(values)}
    return out


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("binary")
    parser.add_argument("bare", help="the bare window built from bare_window.cpp")
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--label", default="", help="what the binary is, for the results file")
    parser.add_argument("--results", default=os.path.join(os.path.dirname(__file__), "results"))
    args = parser.parse_args()

    # A desktop session as users have one: the program registers with its session manager, and
    # the web process sandbox proxies its bus.
    desktop = Desktop(tempfile.mkdtemp(prefix="quovasta-bench-"), accessibility=True)
    try:
        desktop.start_display()
        desktop.start_bus()
        desktop.env["SESSION_MANAGER"] = desktop.start_session()
        os.environ.clear()
        os.environ.update(desktop.env)
        result, runs = measure(args)
    finally:
        desktop.stop()
        shutil.rmtree(desktop.root, ignore_errors=True)
    report(args, result, runs)


def measure(args):
    server = PageServer(NAVIGATIONS)
    watcher = MapWatcher()
    binaries = {"quovasta": args.binary, "bare": args.bare, "chromium": None}
    runs = {kind: [] for kind in binaries}
    for kind in runs:  # warm-up: disk caches and fonts
        run_once(kind, binaries[kind], server, watcher, -1)
    for index in range(args.rounds):
        for kind in runs:
            runs[kind].append(run_once(kind, binaries[kind], server, watcher, index))
            print(f"round {index + 1} {kind}: " + ", ".join(
                f"{m} {runs[kind][-1][m]:.0f}" for m in METRICS
                if runs[kind][-1][m] is not None), flush=True)
    watcher.stop = True
    server.stop()
    return {kind: summary(r) for kind, r in runs.items()}, runs


def report(args, result, runs):
    print(f"\n{'figure':<16}{'quovasta':>20}{'bare window':>20}{'chromium --app':>20}"
          f"{'/ chromium':>12}{'/ bare':>8}")
    for metric in METRICS:
        ours, bare, theirs = (result[kind][metric] for kind in ("quovasta", "bare", "chromium"))
        ratio = lambda peer: ours["median"] / peer["median"] if peer["median"] else float("nan")
        result.setdefault("ratio", {})[metric] = ratio(theirs)
        result.setdefault("ratio_to_bare", {})[metric] = ratio(bare)
        cell = lambda s: f"{s['median']:.0f} ({s['min']:.0f}-{s['max']:.0f})"
        print(f"{metric:<16}{cell(ours):>20}{cell(bare):>20}{cell(theirs):>20}"
              f"{ratio(theirs):>12.2f}{ratio(bare):>8.2f}")
    print("\nsplit at +5 s, last round (MB):")
    for kind in runs:
        print(f"  {kind}: {runs[kind][-1]['split_5s_mb']}")

    commit = subprocess.run(["git", "rev-parse", "--short", "HEAD"], capture_output=True,
                            text=True, cwd=os.path.dirname(os.path.abspath(__file__))).stdout.strip()
    stamp = datetime.datetime.now().strftime("%Y%m%d-%H%M%S")
    os.makedirs(args.results, exist_ok=True)
    name = "-".join(filter(None, [stamp, commit or "nocommit", args.label]))
    path = os.path.join(args.results, f"{name}.json")
    with open(path, "w") as f:
        json.dump({"commit": commit, "label": args.label, "date": stamp, "machine": platform.node(),
                   "cores": os.cpu_count(), "rounds": args.rounds, "summary": result,
                   "runs": runs}, f, indent=1)
    print(f"\nwritten to {path}")


if __name__ == "__main__":
    main()
