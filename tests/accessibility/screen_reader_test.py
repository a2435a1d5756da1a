#!/usr/bin/env python3
"""The real program as a screen reader sees it, through the accessibility bus (AT-SPI): every
control of every window is named and reached from the keyboard, labels are bound to their
fields, and closing a box or the download window while a screen reader reads the program leaves
no warning behind. Runs on a session bus of its own (dbus-run-session), so that the program and
the reader find the accessibility bus."""

import os
import subprocess
import sys
import time
import unittest

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures"))
import desktop  # noqa: E402

desktop.ProgramTestCase.binary, desktop.ProgramTestCase.service_script = sys.argv[1:3]
READER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "screen_reader.py")
CAPTION, SETUP, PROMPT = "Brenvale在线进销存", "系统设置", "提示"
DEMO = "http://demo.brenvale.example"
KEY = "[HKEY_CURRENT_USER\\Software\\Vozod\\Ruzov\\2v3a5v7e9]"
# Controls a user acts on: each must have a name a screen reader can say.
ACTED_ON = {"push button", "toggle button", "check box", "radio button", "text", "password text",
            "entry", "menu item", "combo box", "status bar", "spin button"}


def hive_opening(page):
    return f'Windows Registry Editor Version 5.00\n\n{KEY}\n"QuovastaUrl"="{DEMO}{page}"\n'


def application(pid):
    desktop_ = Atspi.get_desktop(0)
    for index in range(desktop_.get_child_count()):
        child = desktop_.get_child_at_index(index)
        if child and child.get_process_id() == pid:
            return child
    return None


def descendants(accessible, inside_pages=False):
    """Every object below `accessible`; a web page's own content only when asked."""
    for index in range(accessible.get_child_count()):
        child = accessible.get_child_at_index(index)
        if child is None:
            continue
        yield child
        if inside_pages or child.get_role_name() != "document web":
            yield from descendants(child, inside_pages)


def has_state(accessible, state):
    return accessible.get_state_set().contains(state)


def labelled_by(accessible):
    names = []
    for relation in accessible.get_relation_set() or []:
        if relation.get_relation_type() == Atspi.RelationType.LABELLED_BY:
            names += [relation.get_target(i).get_name() for i in range(relation.get_n_targets())]
    return names


class ScreenReader(desktop.ProgramTestCase):
    def setUp(self):
        super().setUp()
        self.reader = None

    def tearDown(self):
        if self.reader:
            self.reader.terminate()
            self.reader.wait(timeout=10)
            self.reader.stdout.close()
        super().tearDown()

    def start(self, page):
        program = self.start_program(hive=hive_opening(page), unset=("NO_AT_BRIDGE",))
        window = desktop.wait_window(program.pid, CAPTION)
        self.service.wait_event(f"LOADED {DEMO}{page}")
        self.app = desktop.wait_until(lambda: application(program.pid), what="the program on "
                                      "the accessibility bus")
        # A screen reader follows the program from here on.
        self.reader = subprocess.Popen(["/usr/bin/python3", READER], stdout=subprocess.PIPE,
                                       text=True)
        self.assertEqual(self.reader.stdout.readline().strip(), "reading")
        return program, window

    def frame(self, name, timeout=15):
        def find():
            for index in range(self.app.get_child_count()):
                child = self.app.get_child_at_index(index)
                if child and child.get_name() == name and has_state(child, Atspi.StateType.SHOWING):
                    return child
            return None
        return desktop.wait_until(find, timeout, what=f"the window {name!r}")

    def focused_name(self, frame):
        for node in descendants(frame):
            if has_state(node, Atspi.StateType.FOCUSED):
                return node.get_name()
        return None

    def assert_named_and_reachable(self, frame):
        for node in descendants(frame):
            if node.get_role_name() in ACTED_ON and has_state(node, Atspi.StateType.SHOWING):
                with self.subTest(window=frame.get_name(), role=node.get_role_name()):
                    self.assertTrue(node.get_name(), "a control without a name")
                    self.assertTrue(has_state(node, Atspi.StateType.FOCUSABLE),
                                    f"{node.get_name()!r} cannot take the focus")

    def assert_no_warnings(self, program):
        printed = program.stderr()
        self.assertNotIn("CRITICAL", printed)
        self.assertNotIn("-WARNING **", printed)

    def test_every_control_is_named_and_the_settings_open_from_the_keyboard(self):
        program, window = self.start("/windows")
        main = self.frame(CAPTION)
        self.assert_named_and_reachable(main)
        bar = next(n for n in descendants(main) if n.get_role_name() == "status bar")
        self.assertEqual(bar.get_name(), "状态栏")
        panels = [n.get_name() for n in descendants(bar) if n.get_role_name() == "label"]
        self.assertEqual(panels[:2], ["Brenvale网络", f"进销存网址：{DEMO}/windows"])
        self.assertRegex(panels[2], r"^\d{4}年\d{2}月\d{2}日 星期.$")

        # From the page, F6 goes to the status bar and Enter opens the settings.
        desktop.keys(window, "F6")
        desktop.wait_until(lambda: has_state(bar, Atspi.StateType.FOCUSED), what="the status bar")
        desktop.keys(window, "Return")
        setup = self.frame(SETUP)
        self.assert_named_and_reachable(setup)
        fields = {n.get_name(): n for n in descendants(setup) if n.get_role_name() == "text"}
        self.assertEqual(sorted(fields), ["公司名称", "进销存网址"])
        self.assertEqual(labelled_by(fields["公司名称"]), ["公司名称："])
        self.assertEqual(labelled_by(fields["进销存网址"]), ["进销存网址："])

        # Tab visits OK, Cancel and the two fields, and comes back to OK.
        dialog = desktop.wait_window(program.pid, SETUP)
        visited = [self.focused_name(setup)]
        for _ in range(4):
            desktop.keys(dialog, "Tab")
            time.sleep(0.2)
            visited.append(self.focused_name(setup))
        self.assertEqual(visited, ["确定", "取消", "公司名称", "进销存网址", "确定"])
        desktop.keys(dialog, "Tab", "Return")
        desktop.wait_no_window(program.pid, SETUP)
        self.assert_no_warnings(program)

    def test_boxes_and_the_download_window_close_without_a_warning(self):
        program, window = self.start("/windows")
        # The exit question.
        desktop.keys(window, "alt+F4")
        self.assert_named_and_reachable(self.frame(PROMPT))
        desktop.keys(desktop.wait_window(program.pid, PROMPT), "Escape")
        desktop.wait_no_window(program.pid, PROMPT)

        # An export, from the keyboard: the page's sixth link or button.
        desktop.keys(window, "F6", "F6")
        desktop.keys(window, *["Tab"] * 6, "Return")
        desktop.keys(desktop.wait_window(program.pid, "另存为"), "Return")
        progress = self.frame("下载文件")
        self.assert_named_and_reachable(progress)
        desktop.wait_until(lambda: any(n.get_name() == "下载完成" for n in descendants(progress)),
                           what="the download to finish")
        # Its Close button, after Open Folder.
        desktop.keys(desktop.wait_window(program.pid, "下载文件"), "Tab", "Return")
        desktop.wait_no_window(program.pid, "下载文件")

        # A page's own box.
        program.stop()
        self.programs.remove(program)
        program, _ = self.start_alert()
        box = self.frame("来自网页的消息")
        self.assert_named_and_reachable(box)
        self.assertIn("订单已保存", [n.get_name() for n in descendants(box)])
        desktop.keys(desktop.wait_window(program.pid, "来自网页的消息"), "Return")
        desktop.wait_no_window(program.pid, "来自网页的消息")
        time.sleep(1)
        self.assert_no_warnings(program)

    def start_alert(self):
        if self.reader:
            self.reader.terminate()
            self.reader.wait(timeout=10)
            self.reader.stdout.close()
            self.reader = None
        program = self.start_program(hive=hive_opening("/alert"), unset=("NO_AT_BRIDGE",))
        window = desktop.wait_window(program.pid, CAPTION)
        self.app = desktop.wait_until(lambda: application(program.pid), what="the program")
        self.reader = subprocess.Popen(["/usr/bin/python3", READER], stdout=subprocess.PIPE,
                                       text=True)
        self.assertEqual(self.reader.stdout.readline().strip(), "reading")
        return program, window


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
