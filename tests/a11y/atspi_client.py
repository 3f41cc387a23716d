#!/usr/bin/python3
"""What a screen reader sees of a running program, through the accessibility bus (pyatspi).

    atspi_client.py tree PID                  every window of the program and its tree, one JSON
                                              object a line: window, role, name, description,
                                              states, actions, value
    atspi_client.py focus PID                 the element that has the keyboard focus, with its place
                                              on the screen (extents) and its parent
    atspi_client.py do PID WINDOW ROLE NAME ACTION
                                              runs an action of the first element of that role and
                                              name (its visible window named WINDOW)
    atspi_client.py watch PID SECONDS EVENT...
                                              prints "ready" once listening, then one JSON object a
                                              line for each event of those types (as
                                              "object:property-change:accessible-name")

Exit status 2 when the program is not on the bus or the element is not found.
"""
import json
import sys
import time

import pyatspi
from gi.repository import GLib


def fail(message):
    print(message, file=sys.stderr)
    sys.exit(2)


def application(pid, seconds=15):
    # The program registers with the bus shortly after its start.
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.get_process_id() == pid:
                return app
        time.sleep(0.2)
    fail(f"no application of pid {pid} on the accessibility bus")


def states(acc):
    names = ("focusable", "focused", "showing", "visible", "enabled", "checked", "modal", "active")
    s = acc.getState()
    return [n for n in names if s.contains(getattr(pyatspi, "STATE_" + n.upper()))]


def describe(acc, window):
    node = {"window": window, "role": acc.getRoleName(), "name": acc.name or "",
            "description": acc.description or "", "states": states(acc)}
    try:
        action = acc.queryAction()
        node["actions"] = [action.getName(i) for i in range(action.nActions)]
    except NotImplementedError:
        node["actions"] = []
    try:
        node["value"] = acc.queryValue().currentValue
    except NotImplementedError:
        pass
    node["labelled_by"] = [relation.getTarget(i).name or ""
                           for relation in acc.getRelationSet()
                           if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
                           for i in range(relation.getNTargets())]
    return node


def walk(acc, window):
    yield acc
    try:
        children = [acc.getChildAtIndex(i) for i in range(acc.childCount)]
    except GLib.Error:
        return
    for child in children:
        if child is not None:
            yield from walk(child, window)


def windows(app):
    for i in range(app.childCount):
        w = app.getChildAtIndex(i)
        if w is not None and w.getState().contains(pyatspi.STATE_SHOWING):
            yield w


def tree(pid):
    for w in windows(application(pid)):
        for acc in walk(w, w.name):
            try:
                print(json.dumps(describe(acc, w.name)))
            except GLib.Error:  # gone while the tree was read (a closed menu, a finished notice)
                pass


def focus(pid):
    # Qt marks a container whose focus proxy has the focus as focused too, and a tab widget's
    # current tab whenever the focus is anywhere on its page: the innermost other element wins.
    found = None
    weak = ("filler", "page tab list", "page tab")
    for w in windows(application(pid)):
        for acc in walk(w, w.name):
            try:
                if acc.getState().contains(pyatspi.STATE_FOCUSED):
                    node = describe(acc, w.name)
                    x, y, width, height = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                    node["extents"] = [x, y, width, height]
                    if found is None or found["role"] in weak or node["role"] not in weak:
                        found = node
            except GLib.Error:
                pass
    if found is None:
        fail("nothing has the focus")
    print(json.dumps(found))


def do(pid, window, role, name, action_name):
    for w in windows(application(pid)):
        if w.name != window:
            continue
        for acc in walk(w, w.name):
            if acc.getRoleName() == role and acc.name == name:
                action = acc.queryAction()
                for i in range(action.nActions):
                    if action.getName(i) == action_name:
                        print(json.dumps({"done": action.doAction(i)}))
                        return
    fail(f"no {role} '{name}' with the action '{action_name}' in a window '{window}'")


def watch(pid, seconds, events):
    application(pid)
    heard = []

    # The callback only keeps the event: asking the program about it from inside the callback
    # can hold up the bus connection while the program is busy answering others.
    def keep(event):
        heard.append((event.type, event.detail1, event.source))

    def tell():
        while heard:
            kind, detail, source = heard.pop(0)
            try:
                if source.get_process_id() != pid:
                    continue
                print(json.dumps({"event": kind, "detail": detail, "role": source.getRoleName(),
                                  "name": source.name or ""}), flush=True)
            except GLib.Error as e:  # an element gone by the time it is asked
                print(json.dumps({"event": kind, "error": str(e)}), flush=True)
        return True

    pyatspi.Registry.registerEventListener(keep, *events)
    # The program learns of the new listener through the registry; give that a moment.
    GLib.timeout_add(700, lambda: print("ready", flush=True) and False)
    GLib.timeout_add(100, tell)
    GLib.timeout_add(int(seconds * 1000), lambda: pyatspi.Registry.stop() and False)
    pyatspi.Registry.start()


def main(argv):
    command, pid = argv[1], int(argv[2])
    if command == "tree":
        tree(pid)
    elif command == "focus":
        focus(pid)
    elif command == "do":
        do(pid, *argv[3:7])
    elif command == "watch":
        watch(pid, float(argv[3]), argv[4:])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
