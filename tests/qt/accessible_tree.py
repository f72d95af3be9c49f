"""Reads the window 计算受理费 of a running program through AT-SPI, as a screen reader does, and prints
its whole accessible tree, one object a line: its depth as indentation, its role, its name, and its
description after " — " when it has one. Siblings are sorted, since the order a toolkit lists them in
is no part of what the user is told. With --press NAME it then performs the default action of the
object of that name. Usage: accessible_tree.py APPLICATION [--press NAME]"""
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

ROLES = {
    Atspi.Role.FRAME: "window",
    Atspi.Role.PANEL: "pane",
    Atspi.Role.PUSH_BUTTON: "button",
    Atspi.Role.TEXT: "text",
    Atspi.Role.ENTRY: "text",
    Atspi.Role.LABEL: "label",
    Atspi.Role.LINK: "link",
    Atspi.Role.SCROLL_BAR: "scrollbar",
}


def role_of(node):
    role = node.get_role()
    return ROLES.get(role, "other:" + node.get_role_name())


def one_line(text):
    return (text or "").strip().replace("\r\n", "\n").replace("\n", "\\n")


def lines(node, depth=0):
    name, description = one_line(node.get_name()), one_line(node.get_description())
    line = "  " * depth + role_of(node) + " " + name + (" — " + description if description else "")
    children = [node.get_child_at_index(i) for i in range(node.get_child_count())]
    below = sorted((lines(child, depth + 1) for child in children), key=lambda block: block[0])
    return [line] + [l for block in below for l in block]


def find_application(name):
    desktop = Atspi.get_desktop(0)
    for _ in range(200):
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_name() == name and app.get_child_count() > 0:
                return app
        time.sleep(0.05)
    sys.exit(f"accessible_tree: no application {name} on the accessibility bus")


def find(node, name):
    if one_line(node.get_name()) == name and role_of(node) != "window":
        return node
    for i in range(node.get_child_count()):
        found = find(node.get_child_at_index(i), name)
        if found is not None:
            return found
    return None


def main():
    app = find_application(sys.argv[1])
    windows = [app.get_child_at_index(i) for i in range(app.get_child_count())]
    for window in windows:
        print("\n".join(l for block in [lines(window)] for l in block))
    if len(sys.argv) == 4 and sys.argv[2] == "--press":
        target = None
        for window in windows:
            target = target or find(window, sys.argv[3])
        if target is None:
            sys.exit(f"accessible_tree: nothing named {sys.argv[3]}")
        if Atspi.Action.get_n_actions(target) < 1:
            sys.exit(f"accessible_tree: {sys.argv[3]} has no action")
        Atspi.Action.do_action(target, 0)


if __name__ == "__main__":
    main()
