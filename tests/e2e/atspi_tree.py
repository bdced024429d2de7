"""Prints the accessible tree of the running Quovara as a screen reader gets
it over AT-SPI: one line per object, role and name, indented by depth, with
"(not showing)" after objects that are hidden. Waits up to 10 seconds for
the application to appear on the accessibility bus."""
import sys
import time

import pyatspi


def find_application():
    desktop = pyatspi.Registry.getDesktop(0)
    for _ in range(50):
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
