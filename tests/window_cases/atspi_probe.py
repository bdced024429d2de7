"""Reads the running Qt window from outside over AT-SPI, as a screen reader
does, and answers as tests/win32/window_probe.cpp answers for the Windows
window:

  atspi_probe.py COMMAND [NAME]          prints the answer
  atspi_probe.py until SECONDS ANSWER COMMAND [NAME]
                                         asks again, a tenth of a second
                                         apart, until the answer is ANSWER;
                                         exits 1 when SECONDS pass first

NAME is what a screen reader calls the control (the layout table's
accessible name, which quovara_layout_rectangles prints). Commands:
  text NAME      the text of an edit box
  checked NAME   1 when a check box is checked or a radio button selected
  shown NAME     1 when the control is shown
  focus          the name of the control that has the focus ("none")
  box            the caption, "icon" when it shows a picture ("none"
                 otherwise) and the text of the message box shown over the
                 window, tab-separated; "none" without one

Without the program on the accessibility bus, every command exits 2."""
import sys
import time

import pyatspi
from gi.repository import GLib

MAIN_WINDOW_ROLES = {pyatspi.ROLE_FRAME}


class NoWindow(Exception):
    pass


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "Quovara" and app.childCount > 0:
            return app
    raise NoWindow()


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def main_window(app):
    for window in app:
        if window is not None and window.getRole() in MAIN_WINDOW_ROLES:
            return window
    raise NoWindow()


def control(name):
    for child in main_window(application()):
        if child is not None and child.name == name:
            return child
    raise NoWindow()


def text(name):
    node = control(name).queryText()
    return node.getText(0, -1)


def state(name, which):
    return "1" if control(name).getState().contains(which) else "0"


def focus():
    for child in main_window(application()):
        if child is not None and child.getState().contains(pyatspi.STATE_FOCUSED):
            return child.name
    return "none"


def descendants(node):
    for child in node:
        if child is None:
            continue
        yield child
        yield from descendants(child)


# The message box is a top-level window of the program other than the main
# window; its message is its one label that holds text, its icon a picture.
def box():
    for window in application():
        if window is None or window.getRole() in MAIN_WINDOW_ROLES or not showing(window):
            continue
        icon, message = "none", ""
        for node in descendants(window):
            if node.getRole() in (pyatspi.ROLE_IMAGE, pyatspi.ROLE_ICON):
                icon = "icon"
            elif node.getRole() == pyatspi.ROLE_LABEL:
                if node.name:
                    message = node.name
                elif "Text" in pyatspi.listInterfaces(node):
                    message = node.queryText().getText(0, -1) or message
        return f"{window.name}\t{icon}\t{message}"
    return "none"


def answer(command, name):
    if command == "text":
        return text(name)
    if command == "checked":
        return state(name, pyatspi.STATE_CHECKED)
    if command == "shown":
        return state(name, pyatspi.STATE_SHOWING)
    if command == "focus":
        return focus()
    if command == "box":
        return box()
    sys.exit(64)


def run(arguments):
    command, name = arguments[0], arguments[1] if len(arguments) > 1 else ""
    return answer(command, name)


def main(arguments):
    if not arguments:
        sys.exit(64)
    if arguments[0] != "until":
        try:
            print(run(arguments))
        except NoWindow:
            sys.exit(2)
        return
    deadline = time.monotonic() + float(arguments[1])
    wanted = arguments[2]
    last = "no window"
    while True:
        try:
            last = run(arguments[3:])
            if last == wanted:
                return
        except (NoWindow, LookupError):
            last = "no window"
        except GLib.Error as error:  # an object that went away mid-question
            last = f"no answer ({error.message})"
        if time.monotonic() > deadline:
            sys.exit(f"still {last}")
        time.sleep(0.1)


main(sys.argv[1:])
