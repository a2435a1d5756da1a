#!/usr/bin/env python3
"""Start-up, memory and a working day of the program against a browser's app window showing the
same pages of the service, and against a bare window with the same engine set-up (the engine's
floor), measured in rounds that alternate the three on one private desktop session.

Every round starts each peer afresh (a new home folder) on the service's start page: time to its
window and to the page's `load`, PSS at load. In some rounds the peer then settles for 5 s (PSS
again) and a user works in it with real X input (xdotool): 50 in-app links clicked, each timed
from the button's release to the next page's `load`, and a 2,000-row list scrolled with the
mouse wheel while the page counts its frames. In a few of those the day goes on to 500
navigations in all, with 50 pop-ups opened and closed and 20 downloads; then PSS once more, and
the windows and processes left beyond the start's.

Ratios are the median of the per-round ratios (ours in round i / the peer in round i), with
their interquartile range. A run starts only once other work on the machine has let go of it,
and a run that other work loaded is measured again, so that the figures are an idle machine's."""

import argparse
import datetime
import json
import os
import platform
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

import page_server
from page_server import PageServer
from x11 import Screen, Watcher

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                                "fixtures"))
from session_desktop import Desktop, children_of  # noqa: E402

DEMO_URL = "http://demo.brenvale.example/"
PEERS = ["quovasta", "bare", "chromium"]
SAVE_AS, PROGRESS = "另存为", "下载文件"
# A user's pause between two actions: long enough for the page to have painted.
PAUSE = 0.1

# Defaults: about 40 minutes on the 2-core development machine. Start times vary most from run to
# run, so they get the most rounds; the clicks and the scrolling, which 10 rounds read only to
# about 0.1, get 20; the day, 12 minutes for the three, runs once.
DEFAULT_ROUNDS, DEFAULT_LINKS, DEFAULT_DAYS = 60, 20, 1

# Other work on the machine: the share of both cores it may take while a run waits to start
# (measured over half a second), and while a run measures before it counts as disturbed.
QUIET, DISTURBED = 0.10, 0.15
QUIET_WAIT_S, QUIET_BUDGET_S, ATTEMPTS = 60, 20 * 60, 3


class Day:
    """How much a day round does: the timed links, and the day's totals."""

    def __init__(self, timed, navigations, popups, downloads):
        self.timed, self.navigations, self.popups, self.downloads = (
            timed, navigations, popups, downloads)


FULL_DAY = Day(timed=50, navigations=500, popups=50, downloads=20)
QUICK_DAY = Day(timed=20, navigations=60, popups=5, downloads=3)


def living(pid):
    try:
        with open(f"/proc/{pid}/stat") as f:
            return f.read().rsplit(")", 1)[1].split()[0] != "Z"
    except (OSError, IndexError):
        return False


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
    return {pid for pid in found if living(pid)}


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


def names(pids):
    out = []
    for pid in sorted(pids):
        try:
            with open(f"/proc/{pid}/comm") as f:
                out.append(f"{f.read().strip()}[{pid}]")
        except OSError:
            pass
    return out


class Load:
    """How much of the machine other work takes: all busy time less that of the benchmark's
    own processes (itself and what it started, the session's bus and what that started, and
    the peer's), in clock ticks from /proc."""

    def __init__(self, roots):
        self.roots = set(roots)

    def sample(self, extra=()):
        with open("/proc/stat") as f:
            fields = [int(v) for v in f.readline().split()[1:]]
        total, idle = sum(fields[:8]), fields[3] + fields[4]
        ticks = {}
        for pid in children_of(self.roots) | self.roots | set(extra):
            try:
                with open(f"/proc/{pid}/stat") as f:
                    stat = f.read().rsplit(")", 1)[1].split()
                # utime, stime and those of its children it has waited for
                ticks[pid] = sum(int(v) for v in stat[11:15])
            except (OSError, IndexError, ValueError):
                continue
        return total - idle, total, ticks

    @staticmethod
    def others(before, after):
        busy, total = after[0] - before[0], after[1] - before[1]
        ours = sum(t - before[2].get(pid, 0) for pid, t in after[2].items())
        return round(max(0, busy - ours) / max(1, total), 3)


class Disturbed(Exception):
    pass


def fresh_environment(home, server, marker):
    env = {k: v for k, v in os.environ.items() if k not in ("no_proxy", "NO_PROXY", "https_proxy")}
    for variable, folder in (("HOME", "home"), ("XDG_CONFIG_HOME", "config"),
                             ("XDG_DATA_HOME", "data"), ("XDG_CACHE_HOME", "cache")):
        os.makedirs(os.path.join(home, folder), exist_ok=True)
        env[variable] = os.path.join(home, folder)
    # As xdg-user-dirs sets up a user's desktop: both programs propose this folder.
    os.makedirs(os.path.join(env["HOME"], "Downloads"))
    with open(os.path.join(env["XDG_CONFIG_HOME"], "user-dirs.dirs"), "w") as f:
        f.write('XDG_DOWNLOAD_DIR="$HOME/Downloads"\n')
    env["http_proxy"] = f"http://127.0.0.1:{server.port}"
    env["QUOVASTA_BENCH_RUN"] = marker
    return env


def command(kind, binary, home, server):
    if kind != "chromium":
        return [binary]
    # Maximised, as the program's window and the bare one are: the same area to paint. The
    # service's address counts as secure, or chromium holds every download from a plain http
    # address until the user confirms it in a bubble; the program's users reach it that way.
    return ["chromium", f"--app={DEMO_URL}", f"--user-data-dir={home}/chromium",
            f"--proxy-server=127.0.0.1:{server.port}", "--no-sandbox", "--no-first-run",
            "--no-default-browser-check", "--disable-background-networking",
            "--disable-component-update", "--disable-sync", "--password-store=basic",
            "--start-maximized", f"--unsafely-treat-insecure-origin-as-secure={DEMO_URL[:-1]}"]


def xdotool(*args):
    subprocess.run(["xdotool", *map(str, args)], check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, timeout=30)


def wait_until(what, condition, timeout, interval=0.02):
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise TimeoutError(f"timed out after {timeout} s waiting for {what}")
        time.sleep(interval)


class Run:
    """One peer, started once in a fresh home folder, and what the round does with it."""

    def __init__(self, kind, binary, bench, index):
        self.kind, self.binary, self.bench = kind, binary, bench
        self.server, self.watcher, self.screen = bench.server, bench.watcher, bench.screen
        self.home = tempfile.mkdtemp(prefix=f"bench-{kind}-")
        self.marker = f"{kind}-{index}-{time.monotonic_ns()}"
        self.marker_bytes = f"QUOVASTA_BENCH_RUN={self.marker}".encode()
        self.downloads = os.path.join(self.home, "home", "Downloads")
        self.offset = None  # where the page's viewport begins on the screen
        self.process = None
        self.result = {}

    def processes(self):
        return processes_of(self.process.pid, self.marker_bytes)

    def others(self, before):
        """The share of the machine other work took since `before` (a Load sample)."""
        return Load.others(before, self.bench.load.sample(self.processes()))

    # --- start ---------------------------------------------------------------------------

    def start(self, settle):
        self.server.reset()
        self.watcher.arm()
        before = self.bench.load.sample()
        start = time.monotonic()
        self.process = subprocess.Popen(
            command(self.kind, self.binary, self.home, self.server),
            env=fresh_environment(self.home, self.server, self.marker),
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        _, loaded = self.server.wait(0, 60, "load", page="/")
        at_load = pss(self.processes())
        mapped = self.watcher.mapped
        self.result.update(
            window_ms=(mapped - start) * 1000 if mapped else None,
            load_ms=(loaded["arrived"] - start) * 1000,
            pss_load_mb=sum(at_load.values()),
            others_start=self.others(before))
        if self.result["others_start"] > DISTURBED:
            raise Disturbed(f"other work took {self.result['others_start']:.0%} of the machine "
                            "during the start")
        if not settle:
            return
        time.sleep(max(0.0, loaded["arrived"] + 5 - time.monotonic()))
        later = pss(self.processes())
        self.result.update(pss_5s_mb=sum(later.values()),
                           split_5s_mb={k: round(v, 1) for k, v in sorted(later.items())})
        self.start_processes = self.processes()
        self.main_windows = set(wait_until(
            "the main window", lambda: self.screen.windows_of(self.start_processes), 10))
        self.result["processes_start"] = len(self.start_processes)

    def calibrate(self, window, page):
        """Moves the pointer over `window` until its page says where the pointer is in it;
        where the page's viewport begins on the screen."""
        left, top, width, height = self.screen.geometry(window)
        x, y = left + width // 2, top + height // 2
        since = self.server.mark()
        xdotool("mousemove", x, y)
        try:  # no motion, and so no report, if the pointer was there already
            self.server.wait(since, 3, "pointer", page=page)
        except TimeoutError:
            pass
        time.sleep(0.2)
        since = self.server.mark()
        xdotool("mousemove", x + 7, y + 7)
        _, where = self.server.wait(since, 10, "pointer", page=page)
        return x + 7 - round(float(where["x"])), y + 7 - round(float(where["y"]))

    def click(self, point, offset=None):
        """Clicks at `point` in the page's viewport, as a user does: the pointer comes to
        rest, then the button goes down and up. The times of its release."""
        ox, oy = offset or self.offset
        before = self.watcher.release_count()
        xdotool("mousemove", ox + point[0], oy + point[1], "sleep", 0.05, "click", 1)
        return self.watcher.wait_release(before)

    # --- the day's actions ---------------------------------------------------------------

    def navigate(self, item):
        """Clicks menu item `item`; ms from the release to the new page's `load`, by the page's
        clock and by the report's arrival."""
        path = page_server.MENU[item][0]
        since = self.server.mark()
        released, released_wall = self.click(page_server.menu_point(item))
        _, loaded = self.server.wait(since, 60, "load", page=path)
        self.server.wait(since, 30, "painted", page=path)
        time.sleep(PAUSE)
        return int(loaded["t"]) - released_wall * 1000, (loaded["arrived"] - released) * 1000

    def scroll(self):
        """Opens the 2,000-row list and turns the mouse wheel over it for 4 s; the page counts
        the frames of the first 3 s."""
        self.navigate(page_server.BIG_LIST)
        time.sleep(1)
        x, y = page_server.scroll_point()
        since = self.server.mark()
        xdotool("mousemove", self.offset[0] + x, self.offset[1] + y, "sleep", 0.3,
                # About 30 notches a second: press, 12 ms, release, 20 ms.
                "click", "--repeat", 125, "--delay", 20, 5)
        _, report = self.server.wait(since, 30, "fps")
        seconds = float(report["ms"]) / 1000
        self.result["scroll_fps"] = int(report["frames"]) / seconds
        self.result["scroll_moved_fps"] = int(report["moved"]) / seconds
        self.result["scroll_px"] = int(float(report["y"]))

    def new_window(self, known):
        found = [w for w in self.screen.windows_of(self.processes()) if w not in known]
        return found[0] if found else None

    def popup(self):
        """Opens an order's details in a pop-up from the toolbar and closes it with its own
        button, which calls window.close()."""
        known = set(self.screen.windows_of(self.processes()))
        since = self.server.mark()
        self.click(page_server.tool_point(page_server.POPUP_TOOL))
        _, loaded = self.server.wait(since, 30, "load", page=lambda p: p.startswith("/detail"))
        window = wait_until("the pop-up's window", lambda: self.new_window(known), 15)
        offset = self.calibrate(window, loaded["page"])
        self.click(page_server.close_point(), offset)
        wait_until("the pop-up to close", lambda: window not in self.screen.windows(), 15)
        time.sleep(PAUSE)

    @staticmethod
    def keys(window, *keys):
        """Activates `window` and types `keys` into it: real key events to the focused window
        (xdotool makes up events for one window, which toolkits may ignore, only when told
        which)."""
        xdotool("windowactivate", "--sync", window)
        xdotool("key", "--clearmodifiers", *keys)

    def window_titled(self, title):
        for window in self.screen.windows_of(self.processes()):
            if self.screen.title(window) == title:
                return window
        return None

    def download(self):
        """Exports the list from the toolbar. The program asks where to save it (Enter takes
        the proposed name in the download folder) and shows its progress until closed (Tab,
        Enter: its Close button once the download is done); chromium and the bare window save
        it unasked."""
        since = self.server.mark()
        self.click(page_server.tool_point(page_server.EXPORT_TOOL))
        _, export = self.server.wait(since, 30, "export")
        path = os.path.join(self.downloads, export["name"])
        complete = lambda: os.path.exists(path) and os.path.getsize(path) == int(export["size"])
        if self.kind == "quovasta":
            dialog = wait_until(f"the {SAVE_AS} dialog", lambda: self.window_titled(SAVE_AS), 15)
            self.keys(dialog, "Return")
            wait_until(f"{export['name']} to be saved", complete, 30)
            progress = wait_until(f"the {PROGRESS} window", lambda: self.window_titled(PROGRESS), 15)
            time.sleep(0.5)  # its buttons change once the engine has said it is done
            self.keys(progress, "Tab", "Return")
            wait_until(f"the {PROGRESS} window to close",
                       lambda: progress not in self.screen.windows(), 15)
            if not complete():
                raise RuntimeError(f"{export['name']} went when its window closed")
        else:
            wait_until(f"{export['name']} to be saved", complete, 30)
        time.sleep(PAUSE)

    # --- after the start -----------------------------------------------------------------

    def links(self, plan):
        """The timed links and the scrolling."""
        self.offset = self.calibrate(next(iter(self.main_windows)), "/")
        before = self.bench.load.sample(self.processes())
        # The timed links go round the lists and the report; the big list has its own figure.
        rotation = [i for i in range(len(page_server.MENU)) if i != page_server.BIG_LIST]
        by_page, by_arrival = [], []
        for n in range(plan.timed):
            ms, arrived_ms = self.navigate(rotation[(n + 1) % len(rotation)])
            by_page.append(ms)
            by_arrival.append(arrived_ms)
        self.result["click_ms"] = statistics.median(by_page)
        self.result["click_arrival_ms"] = statistics.median(by_arrival)
        self.result["click_all_ms"] = [round(v, 1) for v in by_page]
        time.sleep(1)
        self.result["pss_nav_mb"] = sum(pss(self.processes()).values())
        self.scroll()
        self.result["others_links"] = self.others(before)
        if self.result["others_links"] > DISTURBED:
            raise Disturbed(f"other work took {self.result['others_links']:.0%} of the machine "
                            "during the links and the scrolling")

    def day(self, plan):
        """The rest of the day goes round the whole menu, big list included, with the pop-ups
        and downloads spread evenly over it."""
        began = time.monotonic()
        before = self.bench.load.sample(self.processes())
        done = plan.timed + 1
        rest = plan.navigations - done
        popups = {round((i + 1) * rest / plan.popups) for i in range(plan.popups)}
        downloads = {round((i + 0.5) * rest / plan.downloads) for i in range(plan.downloads)}
        opened = saved = 0
        for n in range(1, rest + 1):
            self.navigate((page_server.BIG_LIST + n) % len(page_server.MENU))
            if n in popups:
                self.popup()
                opened += 1
            if n in downloads:
                self.download()
                saved += 1
        self.result.update(navigations=done + rest, popups=opened, downloads=saved,
                           day_s=round(time.monotonic() - began, 1))
        time.sleep(5)
        after = self.processes()
        day = pss(after)
        self.result["pss_day_mb"] = sum(day.values())
        self.result["day_growth_mb"] = self.result["pss_day_mb"] - self.result["pss_5s_mb"]
        self.result["split_day_mb"] = {k: round(v, 1) for k, v in sorted(day.items())}
        left = [w for w in self.screen.windows_of(after) if w not in self.main_windows]
        self.result["windows_left"] = len(left)
        self.result["windows_left_titles"] = [self.screen.title(w) for w in left]
        self.result["processes_left"] = max(0, len(after) - len(self.start_processes))
        self.result["processes_new"] = names(after - self.start_processes)
        self.result["processes_gone"] = len(self.start_processes - after)
        self.result["files_saved"] = len(os.listdir(self.downloads))
        self.result["others_day"] = self.others(before)
        # What the engines give back in their own time, once the collectors have run.
        time.sleep(25)
        self.result["day_growth_30s_mb"] = sum(pss(self.processes()).values()) - self.result[
            "pss_5s_mb"]

    def state(self):
        """What a failed run left on the screen and on disk, to tell why."""
        try:
            windows = [self.screen.title(w) for w in self.screen.windows_of(self.processes())]
        except Exception:  # the program may be gone
            windows = []
        files = []
        for folder, _, entries in os.walk(self.home):
            files += [os.path.join(folder, e)[len(self.home):] for e in entries
                      if e.endswith((".xlsx", ".crdownload", ".part"))]
        return {"windows": windows, "files": files}

    def stop(self):
        pids = self.processes() if self.process else set()
        for pid in pids:
            try:
                os.kill(pid, 9)
            except OSError:
                pass
        if self.process:
            self.process.wait()
        # The next peer starts on a machine with none of this one's processes left, and none of
        # its writes still going to the disk.
        try:
            wait_until("the processes to go", lambda: not any(living(p) for p in pids), 10)
        except TimeoutError:
            pass
        shutil.rmtree(self.home, ignore_errors=True)
        os.sync()
        time.sleep(0.3)


class Bench:
    def __init__(self, args, own_roots):
        self.args = args
        self.server = PageServer()
        self.watcher = Watcher()
        self.screen = Screen()
        self.load = Load(own_roots)
        self.waited = 0.0

    def wait_quiet(self):
        """Waits, within bounds, until other work leaves the machine alone; how long."""
        began = time.monotonic()
        while True:
            before = self.load.sample()
            time.sleep(0.5)
            others = Load.others(before, self.load.sample())
            waited = time.monotonic() - began
            if (others <= QUIET or waited > QUIET_WAIT_S
                    or self.waited + waited > QUIET_BUDGET_S):
                self.waited += waited
                return round(waited, 1)

    def run_once(self, kind, binary, index, plan, tier):
        for attempt in range(1, ATTEMPTS + 1):
            waited = self.wait_quiet()
            run = Run(kind, binary, self, index)
            began = time.monotonic()
            try:
                run.start(settle=tier != "start")
                if tier != "start":
                    run.links(plan)
                if tier == "day":
                    run.day(plan)
            except Disturbed as why:
                run.result["disturbed"] = str(why)
            except Exception as error:  # a failed run is reported and the round goes on
                run.result["error"] = f"{type(error).__name__}: {error}"
                run.result["error_state"] = run.state()
            finally:
                run.stop()
            run.result.update(run_s=round(time.monotonic() - began, 1), attempt=attempt,
                              waited_s=waited)
            if "disturbed" not in run.result or attempt == ATTEMPTS:
                return run.result
            print(f"  {kind} again: {run.result['disturbed']}", flush=True)
        return run.result

    def measure(self):
        args = self.args
        plan = QUICK_DAY if args.quick else FULL_DAY
        binaries = {"quovasta": args.binary, "bare": args.bare, "chromium": None}
        runs = {kind: [] for kind in PEERS}
        # The longer rounds spread evenly over the run, so that the machine's moods reach all.
        spread_over = lambda count, among: [among[int(len(among) / count * (i + 0.5))]
                                            for i in range(count)] if count else []
        link_rounds = spread_over(args.link_rounds, list(range(args.rounds)))
        day_rounds = spread_over(args.day_rounds, link_rounds)
        for kind in PEERS:  # warm-up: disk caches and fonts
            self.run_once(kind, binaries[kind], -1, QUICK_DAY, "links")
        for index in range(args.rounds):
            tier = ("day" if index in day_rounds else "links" if index in link_rounds
                    else "start")
            # Each round starts with another peer, so no peer always follows the same one.
            order = PEERS[index % 3:] + PEERS[:index % 3]
            for kind in order:
                result = self.run_once(kind, binaries[kind], index, plan, tier)
                result.update(round=index, tier=tier, day=tier == "day")
                runs[kind].append(result)
                problem = result.get("error") or result.get("disturbed")
                print(f"round {index + 1} ({tier}) {kind}: " + ", ".join(
                    f"{m} {result[m]:.0f}" for m in METRICS if result.get(m) is not None)
                    + f", others {max(result.get(k, 0) for k in OTHERS):.0%}"
                    + f", {result['run_s']:.0f} s"
                    + (f"  ERROR {problem} {result.get('error_state', '')}" if problem else ""),
                    flush=True)
        self.watcher.close()
        self.screen.close()
        self.server.stop()
        return runs


# figure, its name in the table, unit, whether lower is better
FIGURES = [
    ("window_ms", "window mapped", "ms", True),
    ("load_ms", "page load", "ms", True),
    ("pss_load_mb", "PSS at load", "MB", True),
    ("pss_5s_mb", "PSS 5 s later", "MB", True),
    ("click_ms", "click to next load", "ms", True),
    ("pss_nav_mb", "PSS, 50 clicks", "MB", True),
    ("scroll_fps", "scroll, frames/s", "fps", False),
    ("pss_day_mb", "PSS after the day", "MB", True),
    ("day_growth_mb", "growth over day", "MB", True),
    ("day_growth_30s_mb", "  and 30 s after", "MB", True),
]
METRICS = [f[0] for f in FIGURES]
OTHERS = ["others_start", "others_links", "others_day"]


def spread(values):
    values = sorted(values)
    if len(values) >= 4:
        q = statistics.quantiles(values, n=4, method="inclusive")
        low, high = q[0], q[2]
    else:
        low, high = values[0], values[-1]
    return {"median": statistics.median(values), "q1": low, "q3": high, "min": values[0],
            "max": values[-1], "n": len(values)}


def usable(run):
    return "error" not in run and "disturbed" not in run


def paired(runs, metric, peer):
    ratios = []
    for ours, theirs in zip(runs["quovasta"], runs[peer]):
        a, b = ours.get(metric), theirs.get(metric)
        if a is not None and b and usable(ours) and usable(theirs):
            ratios.append(a / b)
    return spread(ratios) if ratios else None


def summarise(runs):
    summary = {}
    for metric in METRICS:
        summary[metric] = {}
        for kind in PEERS:
            values = [r[metric] for r in runs[kind] if r.get(metric) is not None and usable(r)]
            summary[metric][kind] = spread(values) if values else None
        summary[metric]["ratio_chromium"] = paired(runs, metric, "chromium")
        summary[metric]["ratio_bare"] = paired(runs, metric, "bare")
    return summary


def report(args, runs, summary, minutes):
    cell = lambda s: f"{s['median']:.0f} ({s['min']:.0f}-{s['max']:.0f})" if s else "-"
    ratio = lambda s: f"{s['median']:.2f} ({s['q1']:.2f}-{s['q3']:.2f})" if s else "-"
    print(f"\n{'figure':<23}{'quovasta':>16}{'bare window':>16}{'chromium --app':>16}"
          f"{'/ chromium':>19}{'/ bare':>19}{'rounds':>8}")
    for metric, name, unit, _ in FIGURES:
        row = summary[metric]
        pairs = row["ratio_chromium"] or row["ratio_bare"]
        print(f"{name + ', ' + unit:<23}{cell(row['quovasta']):>16}{cell(row['bare']):>16}"
              f"{cell(row['chromium']):>16}{ratio(row['ratio_chromium']):>19}"
              f"{ratio(row['ratio_bare']):>19}{pairs['n'] if pairs else 0:>8}")
    print("Medians (min-max) of each peer's runs; ratios: the median of the per-round ratios "
          "ours / peer (interquartile range). Frames a second: higher is better. Growth over "
          "the day: from 5 s after the start's load to 5 s (and 30 s) after the day's last action.")

    print("\nleft after the day (per day round): windows beyond the main one; processes beyond "
          "the start's")
    for kind in PEERS:
        days = [r for r in runs[kind] if r.get("day")]
        windows = [r.get("windows_left") for r in days]
        processes = [r.get("processes_left") for r in days]
        extra = (f"  after pop-ups {[r.get('popups') for r in days]}, "
                 f"downloads {[r.get('downloads') for r in days]}")
        print(f"  {kind:<9} windows {windows}, processes {processes}{extra}")
        for r in days:
            if r.get("windows_left_titles") or r.get("processes_new"):
                print(f"    round {r['round'] + 1}: windows {r.get('windows_left_titles')}, "
                      f"new processes {r.get('processes_new')}")
    for kind in PEERS:
        for r in runs[kind]:
            if not usable(r):
                print(f"  NOT COUNTED round {r['round'] + 1} {kind}: "
                      f"{r.get('error') or r.get('disturbed')}")
    print("\nsplit at +5 s and after the day, last day round (MB):")
    for kind in PEERS:
        days = [r for r in runs[kind] if r.get("day")] or [r for r in runs[kind] if "split_5s_mb" in r]
        if days:
            print(f"  {kind}: {days[-1].get('split_5s_mb')} -> {days[-1].get('split_day_mb')}")

    everything = [r for kind in PEERS for r in runs[kind]]
    again = sum(r["attempt"] - 1 for r in everything)
    waited = sum(r["waited_s"] for r in everything)
    others = [max(r.get(k, 0) for k in OTHERS) for r in everything if usable(r)]
    print(f"\nother work on the machine: {waited / 60:.1f} min waited for it to stop, {again} runs "
          f"measured again after it loaded them; counted runs had it at "
          f"{statistics.median(others):.0%} (median), {max(others):.0%} at most.")
    print(f"rounds {args.rounds}, with links and scrolling {args.link_rounds}, whole day "
          f"{args.day_rounds}{' (quick)' if args.quick else ''}; took {minutes:.1f} min")

    commit = subprocess.run(["git", "rev-parse", "--short", "HEAD"], capture_output=True,
                            text=True, cwd=os.path.dirname(os.path.abspath(__file__))).stdout.strip()
    stamp = datetime.datetime.now().strftime("%Y%m%d-%H%M%S")
    os.makedirs(args.results, exist_ok=True)
    name = "-".join(filter(None, [stamp, commit or "nocommit", args.label,
                                  "quick" if args.quick else ""]))
    path = os.path.join(args.results, f"{name}.json")
    with open(path, "w") as f:
        json.dump({"commit": commit, "label": args.label, "date": stamp, "machine": platform.node(),
                   "cores": os.cpu_count(), "rounds": args.rounds,
                   "link_rounds": args.link_rounds, "day_rounds": args.day_rounds,
                   "quick": args.quick, "minutes": round(minutes, 1), "summary": summary,
                   "runs": runs}, f, indent=1)
    print(f"\nwritten to {path}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("binary")
    parser.add_argument("bare", help="the bare window built from bare_window.cpp")
    parser.add_argument("--rounds", type=int, default=None,
                        help=f"rounds, each starting every peer (default {DEFAULT_ROUNDS}, "
                        "quick 2)")
    parser.add_argument("--link-rounds", type=int, default=None,
                        help="how many of them go on to 5 s of rest, the timed links and the "
                        f"scrolling (default {DEFAULT_LINKS}, quick 2)")
    parser.add_argument("--day-rounds", type=int, default=None,
                        help=f"how many of those go on to the whole day (default {DEFAULT_DAYS}, "
                        "quick 1)")
    parser.add_argument("--quick", action="store_true",
                        help="for development: 2 rounds, a day of 60 navigations, 5 pop-ups and "
                        "3 downloads")
    parser.add_argument("--label", default="", help="what the binary is, for the results file")
    parser.add_argument("--results", default=os.path.join(os.path.dirname(__file__), "results"))
    args = parser.parse_args()
    if args.rounds is None:
        args.rounds = 2 if args.quick else DEFAULT_ROUNDS
    if args.link_rounds is None:
        args.link_rounds = 2 if args.quick else DEFAULT_LINKS
    if args.day_rounds is None:
        args.day_rounds = 1 if args.quick else DEFAULT_DAYS
    args.link_rounds = min(args.link_rounds, args.rounds)
    args.day_rounds = min(args.day_rounds, args.link_rounds)

    # A desktop session as users have one: the program registers with its session manager, and
    # the web process sandbox proxies its bus.
    desktop = Desktop(tempfile.mkdtemp(prefix="quovasta-bench-"), accessibility=True)
    began = time.monotonic()
    try:
        desktop.start_display()
        desktop.start_bus()
        desktop.env["SESSION_MANAGER"] = desktop.start_session()
        os.environ.clear()
        os.environ.update(desktop.env)
        runs = Bench(args, [os.getpid(), desktop.bus_pid]).measure()
    finally:
        desktop.stop()
        shutil.rmtree(desktop.root, ignore_errors=True)
    summary = summarise(runs)
    report(args, runs, summary, (time.monotonic() - began) / 60)


if __name__ == "__main__":
    main()
