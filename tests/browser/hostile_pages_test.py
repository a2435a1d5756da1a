#!/usr/bin/env python3
"""The real program on the pages of a compromised service: no outside site is requested, let
alone shown, inside the window; a page alone launches no program and opens no window; a dialog
loop can be stopped and never holds up the close box; downloads no click started wait behind one
question; only a click opens the print dialog, once."""

import glob
import os
import sys
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures"))
import desktop  # noqa: E402

desktop.ProgramTestCase.binary, desktop.ProgramTestCase.service_script = sys.argv[1:3]
CAPTION, PROMPT, PAGE_DIALOG = "Brenvale在线进销存", "提示", "来自网页的消息"
POPUP = "弹出窗口"  # the pop-up page's title, which its window takes
PRINT = "打印"
DEMO = "http://demo.brenvale.example"
KEY = "[HKEY_CURRENT_USER\\Software\\Vozod\\Ruzov\\2v3a5v7e9]"


def hive_opening(page):
    return ("Windows Registry Editor Version 5.00\r\n\r\n" + KEY + "\r\n"
            f'"QuovastaUrl"="{DEMO}{page}"\r\n')


class HostilePages(desktop.ProgramTestCase):
    def open(self, page):
        program = self.start_program(hive=hive_opening(page))
        window = desktop.wait_window(program.pid, CAPTION)
        self.service.wait_event(f"GET {DEMO}{page}")
        return program, window

    def click_button(self, window):
        """The page's big button at its top left, clicked with the pointer."""
        box = desktop.geometry(window)
        desktop.click(box["X"] + 150, box["Y"] + 60)

    def outside_requests(self):
        return [e for e in self.service.events() if "evil.test" in e]

    def test_no_kind_of_navigation_reaches_an_outside_site(self):
        for page in ("/hostile/redirect", "/hostile/script", "/hostile/backslash",
                     "/hostile/form-get", "/hostile/form-post", "/hostile/frame-top",
                     "/hostile/outside-frame"):
            with self.subTest(page=page):
                program, _ = self.open(page)
                time.sleep(1.5)
                self.assertEqual(self.outside_requests(), [])
                self.assertEqual(program.launched(), [])
                self.assertTrue(program.alive())
                program.stop()
                self.programs.remove(program)

    def test_a_page_alone_launches_nothing_and_a_click_launches_once(self):
        program, _ = self.open("/hostile/launches")
        self.service.wait_event("REPORT launches=tried")
        time.sleep(1)
        self.assertEqual(program.launched(), [])

        program, window = self.open("/hostile/launch-button")
        self.service.wait_event(f"LOADED {DEMO}/hostile/launch-button")
        self.click_button(window)
        desktop.wait_until(program.launched, what="a launch")
        time.sleep(1)
        self.assertEqual(program.launched(), ["mailto:x@evil.test?subject=hi"])
        self.assertEqual(self.outside_requests(), [])

    def test_pop_ups_need_a_click_and_stop_at_four(self):
        program, _ = self.open("/hostile/popups")
        self.service.wait_event("REPORT popups=tried")
        time.sleep(1)
        self.assertEqual(desktop.windows(program.pid, POPUP), [])

        program, window = self.open("/hostile/popup-button")
        self.service.wait_event(f"LOADED {DEMO}/hostile/popup-button")
        for clicks in range(1, 7):
            self.click_button(window)
            expected = min(clicks, 4)
            desktop.wait_until(lambda: len(desktop.windows(program.pid, POPUP)) == expected,
                               what=f"{expected} windows")
            # The new windows must not cover the button.
            for popup in desktop.windows(program.pid, POPUP):
                desktop.move(popup, 700, 600)
        time.sleep(1)
        self.assertEqual(len(desktop.windows(program.pid, POPUP)), 4)

    def test_a_dialog_loop_can_be_stopped_and_never_holds_up_the_close_box(self):
        program, window = self.open("/hostile/alerts")
        dialog = desktop.wait_window(program.pid, PAGE_DIALOG)
        # The close box asks the exit question while the page's box is up; Cancel keeps all.
        desktop.click_close_box(window)
        desktop.keys(desktop.wait_window(program.pid, PROMPT), "Escape")
        desktop.wait_no_window(program.pid, PROMPT)
        self.assertTrue(program.alive())
        desktop.keys(dialog, "Return")
        # The second box offers to stop the page's boxes: its check box is before the button.
        time.sleep(0.5)
        dialog = desktop.wait_window(program.pid, PAGE_DIALOG)
        desktop.keys(dialog, "shift+Tab", "space", "Tab", "Return")
        self.service.wait_event("REPORT alerts=done")
        time.sleep(0.5)
        self.assertEqual(desktop.windows(program.pid, PAGE_DIALOG), [])
        desktop.keys(window, "alt+F4")
        desktop.keys(desktop.wait_window(program.pid, PROMPT), "Return")
        self.assertEqual(program.wait_exit(), 0)

    def test_downloads_no_click_started_wait_behind_one_question(self):
        program, _ = self.open("/hostile/downloads")
        question = desktop.wait_window(program.pid, "下载文件")
        time.sleep(1.5)
        self.assertEqual(len(desktop.windows(program.pid, "下载文件")), 1)
        self.assertEqual(desktop.windows(program.pid, "另存为"), [])
        desktop.keys(question, "Escape")
        desktop.wait_no_window(program.pid, "下载文件")
        time.sleep(1)
        self.assertEqual(desktop.windows(program.pid, "另存为"), [])
        saved = glob.glob(os.path.join(program.home.name, "home", "**", "*.xlsx"), recursive=True)
        self.assertEqual(saved, [])

        # Agreed to, the six come one save dialog at a time.
        program, _ = self.open("/hostile/downloads")
        desktop.keys(desktop.wait_window(program.pid, "下载文件"), "Return")
        for _ in range(2):
            save = desktop.wait_window(program.pid, "另存为")
            time.sleep(1)
            self.assertEqual(desktop.windows(program.pid, "另存为"), [save])
            desktop.keys(save, "Escape")
            desktop.wait_until(lambda: save not in desktop.windows(program.pid, "另存为"),
                               what="the save dialog to go")

    def test_a_page_alone_opens_no_print_dialog_and_a_click_opens_one(self):
        program, window = self.open("/hostile/print")
        self.service.wait_event("REPORT print=tried")
        time.sleep(1.5)
        self.assertEqual(desktop.windows(program.pid, PRINT), [])
        # Nothing holds up the close box.
        desktop.click_close_box(window)
        desktop.keys(desktop.wait_window(program.pid, PROMPT), "Escape")

        program, window = self.open("/hostile/print-button")
        self.service.wait_event(f"LOADED {DEMO}/hostile/print-button")
        self.click_button(window)
        desktop.keys(desktop.wait_window(program.pid, PRINT), "Escape")
        desktop.wait_no_window(program.pid, PRINT)
        time.sleep(1.5)
        self.assertEqual(desktop.windows(program.pid, PRINT), [])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
