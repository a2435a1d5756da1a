#!/usr/bin/env python3
"""The real program across restarts and a crashed web process: a login outlives the program
(its session cookie does not), a page gone back to is asked for again, and a dead page offers
to reload while the program goes on."""

import os
import shutil
import signal
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures"))
import desktop  # noqa: E402

BINARY, SERVICE_SCRIPT = sys.argv[1], sys.argv[2]
CAPTION = "Brenvale在线进销存"
DEMO = "http://demo.brenvale.example"
KEY = r"HKEY_CURRENT_USER\Software\Vozod\Ruzov\2v3a5v7e9"


class Browser(unittest.TestCase):
    def setUp(self):
        self.service = desktop.Service(SERVICE_SCRIPT)
        self.user = tempfile.mkdtemp(prefix="quovasta-user-")
        self.env = {}
        for variable, folder in (("HOME", "home"), ("XDG_CONFIG_HOME", "config"),
                                 ("XDG_DATA_HOME", "data"), ("XDG_CACHE_HOME", "cache")):
            self.env[variable] = os.path.join(self.user, folder)
            os.makedirs(self.env[variable])
        self.program = None

    def tearDown(self):
        if self.program:
            self.program.stop()
        self.service.stop()
        shutil.rmtree(self.user)

    def store_address(self, url):
        folder = os.path.join(self.env["XDG_CONFIG_HOME"], "quovasta")
        os.makedirs(folder, mode=0o700, exist_ok=True)
        os.chmod(folder, 0o700)
        with open(os.path.join(folder, "HKEY_CURRENT_USER.reg"), "w", encoding="utf-8") as hive:
            hive.write(f'Windows Registry Editor Version 5.00\n\n[{KEY}]\n"QuovastaUrl"="{url}"\n')

    def start(self):
        self.program = desktop.Program(BINARY, self.service, env=self.env)
        return desktop.wait_window(self.program.pid, CAPTION)

    def quit(self, window):
        desktop.keys(window, "alt+F4")
        desktop.keys(desktop.wait_window(self.program.pid, "提示"), "Return")
        self.assertEqual(self.program.wait_exit(), 0)
        self.program.stop()
        self.program = None

    def test_a_login_outlives_the_program_and_its_session_cookie_does_not(self):
        self.store_address(DEMO + "/login")
        window = self.start()
        self.service.wait_event(f"LOADED {DEMO}/login")
        # The log-in button has the focus once the page has set it; pressed until it has.
        desktop.wait_until(
            lambda: desktop.keys(window, "Return") or "ACCOUNT keep,visit" in self.service.events(),
            timeout=20, interval=0.5, what="the log-in")
        self.quit(window)
        posts = self.service.events().count(f"POST {DEMO}/login")
        data = os.path.join(self.env["XDG_DATA_HOME"], "quovasta")
        self.assertTrue(os.path.exists(os.path.join(data, "cookies.sqlite")))
        self.assertTrue(os.path.isdir(os.path.join(self.env["XDG_CACHE_HOME"], "quovasta")))

        self.start()
        self.service.wait_event("ACCOUNT keep")
        self.assertEqual(self.service.events().count(f"POST {DEMO}/login"), posts)

    def test_the_service_is_asked_for_chinese_whatever_the_desktops_language(self):
        self.store_address(DEMO + "/headers")
        self.env.update(LANG="C.UTF-8", LANGUAGE="", LC_ALL="", LC_MESSAGES="")
        self.start()
        asked = desktop.wait_until(
            lambda: [e for e in self.service.events() if e.startswith("ACCEPT-LANGUAGE ")],
            what="the page's request")
        self.assertTrue(asked[0].startswith("ACCEPT-LANGUAGE zh-CN"), asked[0])

    def test_back_shows_the_page_as_the_service_has_it_now(self):
        # Stock and orders change while the window stays open: a page gone back to is asked
        # for again, not shown as it was when left.
        self.store_address(DEMO + "/history")
        window = self.start()
        self.service.wait_event(f"LOADED {DEMO}/history")
        # The link has the focus once the page has set it; pressed until it is followed.
        desktop.wait_until(
            lambda: desktop.keys(window, "Return")
            or f"LOADED {DEMO}/next" in self.service.events(),
            timeout=20, interval=0.5, what="the link followed")
        desktop.keys(window, "alt+Left")
        desktop.wait_until(lambda: self.service.events().count(f"LOADED {DEMO}/history") == 2,
                           what="the page asked for again")

    def test_a_crashed_page_offers_to_reload_and_the_program_goes_on(self):
        window = self.start()
        self.service.wait_event(f"LOADED {DEMO}/")
        loads = self.service.events().count(f"LOADED {DEMO}/")
        web = desktop.wait_until(lambda: web_processes(self.program.pid), what="web process")
        for pid in web:
            os.kill(pid, signal.SIGKILL)
        # The reload button has the focus on our page; pressed until that page is there.
        desktop.wait_until(
            lambda: desktop.keys(window, "Return") or
            self.service.events().count(f"LOADED {DEMO}/") > loads,
            timeout=20, interval=0.5, what="the page loaded again")
        self.assertTrue(self.program.alive())
        self.assertEqual(desktop.windows(self.program.pid, CAPTION), [window])


def web_processes(parent):
    """The web processes among the program's children."""
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat", encoding="utf-8") as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
            with open(f"/proc/{entry}/comm", encoding="utf-8") as comm:
                name = comm.read().strip()
        except OSError:
            continue
        if int(fields[1]) == parent and name.startswith("WebKitWebProces"):
            found.append(int(entry))
    return found


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
