"""Prints the accessible tree of the running Quovara as a screen reader gets
it over AT-SPI: one line per object, role and name, indented by depth, with
"(not showing)" after objects that are hidden. Waits up to a minute for
the application to appear on the accessibility bus: a generous bound, as a
start on a busy machine (or in a sanitizer build) can take many seconds."""
import sys
import time

import pyatspi


def find_application():
    desktop = pyatspi.Registry.getDesktop(0)
    deadline = time.monotonic() + 60
    while time.monotonic() < deadline:
        for app in desktop:
            if app is not None and app.name == "Quovara" and app.childCount > 0:
                return app
        time.sleep(0.2)
    return None


def dump(node, depth):
    showing = node.getState().contains(pyatspi.STATE_SHOWING)
    print("  " * depth + f"{node.getRoleName()} '{node.name}'" + ("" if showing else " (not showing)"))
    for child in node:
        dump(child, depth + 1)


app = find_application()
if app is None:
    sys.exit("Quovara did not appear on the accessibility bus")
for window in app:
    dump(window, 0)
