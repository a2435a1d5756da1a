#!/usr/bin/env python3
"""A stand-in screen reader: it follows the program's accessibility events as screen readers do,
reading each event's object (name, role, state, relations, children) until it is stopped, and
writes what it read to standard output, one line an event."""

import signal
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

EVENTS = ("object:state-changed:focused", "object:state-changed:showing", "window:activate",
          "window:create", "window:destroy", "object:children-changed", "object:property-change")


def read(accessible):
    """What a screen reader asks of an object when something happens to it."""
    name = accessible.get_name()
    role = accessible.get_role_name()
    accessible.get_state_set()
    for relation in accessible.get_relation_set() or []:
        for index in range(relation.get_n_targets()):
            relation.get_target(index).get_name()
    for index in range(min(accessible.get_child_count(), 50)):
        child = accessible.get_child_at_index(index)
        if child:
            child.get_name()
            child.get_role_name()
    return f"{role} {name!r}"


def on_event(event):
    try:
        print(f"{event.type}: {read(event.source)}", flush=True)
    except GLib.Error:
        # The object went while it was being read, as objects of a closing window do.
        pass


def main():
    listener = Atspi.EventListener.new(on_event)
    for event in EVENTS:
        listener.register(event)
    loop = GLib.MainLoop()
    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGTERM, loop.quit)
    print("reading", flush=True)
    loop.run()


if __name__ == "__main__":
    sys.exit(main())
