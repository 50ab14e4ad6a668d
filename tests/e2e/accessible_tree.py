# SPDX-License-Identifier: MIT
"""Reads the calculator's windows through the AT-SPI bus, as a screen reader does.

Usage: accessible_tree.py APPLICATION_NAME

Prints one line per finding, "key: value", for the shell script to compare:
  main.before / main.after    the main window's children in reading order, "role:name" joined by "|"
  display.before / .after     the display's text, through its text interface
  display.events              the texts that the display announced while "12+3=" was typed
  display.events.cc           and while "cc" was typed after it
  main.descriptions           each of its children's "name=description", joined by "|"
  store.before / .held / .cleared  the Store key's description at first, after "5s", after "l"
  store.events                the Store key's announced descriptions while "5s" and "l" were typed
  help.children               the help window's children in reading order
  help.labels                 the names of its captions, in reading order
  about.children              the About window's children in reading order, opened from the help
Typing goes through xdotool to the focused window, so the main window must have the focus.
"""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib


def find_application(name, seconds=15):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == name:
                return app
        time.sleep(0.2)
    sys.exit(f"no application named {name} on the accessibility bus")


def find_window(app, title, seconds=10):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        for i in range(app.childCount):
            window = app.getChildAtIndex(i)
            if window is not None and window.name == title:
                states = window.getState()
                if states.contains(pyatspi.STATE_SHOWING):
                    return window
        pump(0.2)
    sys.exit(f"no window titled {title}")


def children(accessible):
    return [accessible.getChildAtIndex(i) for i in range(accessible.childCount)]


def describe(accessible):
    # The bridge's name for a push button became "button" in newer releases (Debian 13's); the
    # role itself is the same, and it is written as it always was.
    role = accessible.getRole()
    role_name = "push button" if role == pyatspi.ROLE_PUSH_BUTTON else accessible.getRoleName()
    return f"{role_name}:{accessible.name}"


def text_of(accessible):
    text = accessible.queryText()
    return text.getText(0, text.characterCount)


def pump(seconds):
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        while context.iteration(False):
            pass
        time.sleep(0.02)


def type_and_listen(keys, source, kind="object:text-changed"):
    """Types the keys and returns what the source announced: the texts inserted, or the new
    descriptions."""
    announced = []

    def on_event(event):
        if event.source != source:
            return
        if event.type.startswith("object:text-changed:insert"):
            announced.append(event.any_data)
        elif event.type.startswith("object:property-change:accessible-description"):
            new = event.any_data
            announced.append(new if isinstance(new, str) else source.description)

    pyatspi.Registry.registerEventListener(on_event, kind)
    pump(0.5)
    subprocess.run(["xdotool", "type", "--delay", "80", keys], check=True)
    pump(1.5)
    pyatspi.Registry.deregisterEventListener(on_event, kind)
    return announced


def main():
    app = find_application(sys.argv[1])
    main_window = find_window(app, "Kestrix")
    print(f"main.window: {main_window.getRoleName()}")
    print("main.before: " + "|".join(describe(c) for c in children(main_window)))
    display = next((c for c in children(main_window) if c.name == "Display"), None)
    if display is None:
        sys.exit("the main window has no child named Display")
    print("display.before: " + text_of(display))

    print("display.events: " + ",".join(type_and_listen("12+3=", display)))
    print("main.after: " + "|".join(describe(c) for c in children(main_window)))
    print("display.after: " + text_of(display))
    print("display.events.cc: " + ",".join(type_and_listen("cc", display)))

    print("main.descriptions: " + "|".join(f"{c.name}={c.description}" for c in children(main_window)))
    store = next(c for c in children(main_window) if c.name == "Memory store")
    print("store.before: " + store.description)
    held = type_and_listen("5s", store, "object:property-change:accessible-description")
    print("store.held: " + store.description)
    cleared = type_and_listen("l", store, "object:property-change:accessible-description")
    print("store.cleared: " + store.description)
    print("store.events: " + "|".join(held + cleared))

    subprocess.run(["xdotool", "key", "F1"], check=True)
    help_window = find_window(app, "Kestrix Help")
    help_children = children(help_window)
    print("help.children: " + "|".join(describe(c) for c in help_children))
    print("help.labels: " + "|".join(c.name for c in help_children if c.getRole() == pyatspi.ROLE_LABEL))

    # Tab from "Close Help" to "About", which opens the About window.
    subprocess.run(["xdotool", "key", "--delay", "80", "Tab", "space"], check=True)
    about_window = find_window(app, "About Ombrel")
    print("about.children: " + "|".join(describe(c) for c in children(about_window)))


if __name__ == "__main__":
    main()
