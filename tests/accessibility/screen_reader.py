# SPDX-License-Identifier: MIT
"""The real program read as a screen reader reads it: through the AT-SPI accessibility bus.

Usage: screen_reader.py PROGRAM CATALOGUE LANGUAGE. Run inside a private X server and session
bus (session.sh). Opens every window of the program from the keyboard, by the mnemonics of its
menus, checks that each focusable control is named and has a role of its own, reads the history
rows, and closes each window with Esc.
"""

import configparser
import os
import re
import signal
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

PROGRAM, CATALOGUE, LANGUAGE = sys.argv[1:4]
# Roles that say nothing of what a control is.
VAGUE_ROLES = {"filler", "panel", "unknown", "invalid", "redundant object", "extended"}
WAIT_SECONDS = 20

failures = []


def fail(text):
    failures.append(text)
    print("FAIL: " + text, flush=True)


def catalogue(language):
    parser = configparser.RawConfigParser(delimiters=("=",), strict=False, interpolation=None)
    parser.optionxform = str
    with open(CATALOGUE, encoding="utf-8-sig") as file:
        parser.read_file(file)
    return dict(parser[language])


WORDS = catalogue(LANGUAGE)


def tr(key):
    return WORDS.get(key, key)


def wait_for(what, find):
    """What find gives once it gives something; a failure after WAIT_SECONDS."""
    deadline = time.monotonic() + WAIT_SECONDS
    while time.monotonic() < deadline:
        found = find()
        if found:
            return found
        time.sleep(0.05)
    raise AssertionError("no " + what + " within %d seconds" % WAIT_SECONDS)


def children(node):
    return [c for c in (node.get_child_at_index(i) for i in range(node.get_child_count())) if c]


def descendants(node, skipped=("list", "menu bar")):
    """Every node below; a list's rows are read where they are checked, the menus apart."""
    for child in children(node):
        yield child
        if child.get_role_name() not in skipped:
            yield from descendants(child, skipped)


def application():
    desktop = Atspi.get_desktop(0)
    return next((a for a in children(desktop) if a.get_name() == "Huespotter"), None)


def window_named(app, title):
    return next((w for w in children(app) if w.get_name().strip() == title.strip() and
                 w.get_state_set().contains(Atspi.StateType.SHOWING)), None)


def find(root, role, name):
    return next((d for d in descendants(root) if d.get_role_name() == role and
                 d.get_name() == name), None)


def expect_controls_named(window, title):
    """The rule of every window: each focusable control shown has a name and a role."""
    for node in descendants(window):
        states = node.get_state_set()
        if not (states.contains(Atspi.StateType.FOCUSABLE) and
                states.contains(Atspi.StateType.VISIBLE)):
            continue
        role = node.get_role_name()
        if not node.get_name().strip():
            fail("%s: a focusable %s has no name" % (title, role))
        if role in VAGUE_ROLES:
            fail("%s: the control %r is a %s" % (title, node.get_name(), role))


def expect_present(window, title, expected):
    for role, key in expected:
        if not find(window, role, tr(key)):
            fail("%s: no %s named %r" % (title, role, tr(key)))


def history_rows(window):
    history = find(window, "list", tr("History"))
    if not history:
        return []
    return [row.get_name() for row in children(history)]


def press(keys, window_title=None):
    """Keys as typed into the window, which a window manager would have given the focus."""
    if window_title:
        subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name",
                        "^%s$" % re.escape(window_title), "windowfocus", "--sync"], check=True)
    subprocess.run(["xdotool", "key", "--clearmodifiers"] + keys, check=True)


def menu_path(main, path):
    """The menu items along a path of catalogue keys, from the menu bar."""
    node = next(d for d in descendants(main) if d.get_role_name() == "menu bar")
    items = []
    for key in path:
        node = next((d for d in descendants(node, ()) if d.get_role_name() == "menu item" and
                     d.get_name() == tr(key)), None)
        if not node:
            raise AssertionError("no menu item %r" % tr(key))
        items.append(node)
    return items


def mnemonic_key(item):
    """The key of a menu item's mnemonic as xdotool names it: "Alt+O" gives "o"."""
    binding = Atspi.Action.get_key_binding(item, 0)
    letter = binding.rpartition("+")[2].lower()
    if len(letter) != 1:
        raise AssertionError("the menu item %r has no mnemonic: %r" % (item.get_name(), binding))
    return letter if letter.isascii() else "U%04X" % ord(letter)


def open_from_menus(main, path):
    """Alt with the menu's letter, then each item's letter, as a keyboard user opens it."""
    items = menu_path(main, path)
    keys = [mnemonic_key(item) for item in items]
    press(["alt+" + keys[0]] + keys[1:], main.get_name())


# Each window, how it opens from the menus, its title and what it must show.
WINDOWS = [
    ("colour wheel", ["Tools", "Colour Wheels", "RGB"], "RGB Color Wheel", []),
    ("text sample", ["Tools", "Text"], "Text",
     [("list", "Font"), ("list", "Font size"), ("text", "Font size"), ("list", "Background")]),
    ("hotkey", ["Options", "Hotkeys"], "Hotkeys", [("push button", "OK"), ("push button", "Cancel")]),
    ("language", ["Options", "Language"], "Language", [("list", "Language")]),
    ("about", ["Help", "About"], "About", []),
]


def check_window(app, name, path, title_key, expected):
    open_from_menus(window_named(app, "Huespotter"), path)
    title = tr(title_key)
    window = wait_for(name + " window", lambda: window_named(app, title))
    if window.get_role_name() not in ("frame", "dialog", "window"):
        fail("%s: the window is a %s" % (name, window.get_role_name()))
    expect_controls_named(window, name)
    expect_present(window, name, expected)
    # Closed from the keyboard.
    press(["Escape"], window.get_name())
    wait_for(name + " window to close", lambda: not window_named(app, title))


def check_main_window(app):
    main = wait_for("main window", lambda: window_named(app, "Huespotter"))
    expect_controls_named(main, "main window")
    expect_present(main, "main window", [
        ("text", "Colour value"), ("list", "Notation"), ("list", "History"),
        ("image", "Colour under the pointer"), ("image", "Magnifier"),
        ("image", "Picked colour"), ("image", "Harmonious colours"), ("image", "Gradient"),
        ("slider", "Red"), ("slider", "Green"), ("slider", "Blue"),
    ])
    if not (find(main, "push button", tr("Show the colour editor")) or
            find(main, "push button", tr("Hide the colour editor"))):
        fail("main window: the unfold button does not say what it does")
    swatch = find(main, "image", tr("Colour under the pointer"))
    if swatch and not swatch.get_description().startswith("#"):
        fail("main window: the swatch does not describe its colour: %r" % swatch.get_description())

    rows = history_rows(main)
    if rows != ["#1E90FF, sky of the logo", "#FF8000"]:
        fail("history rows read %r" % rows)

    # A typed value is a pick: the new first row.
    value_box = find(main, "text", tr("Colour value"))
    if not value_box:
        raise AssertionError("main window: no value box to type a value into")
    Atspi.Component.grab_focus(value_box)
    Atspi.EditableText.set_text_contents(value_box, "00ff00")
    press(["Return"])
    rows = wait_for("a new first row", lambda: (lambda r: r if r and r[0] == "#00FF00" else None)(
        history_rows(main)))
    if rows[1:] != ["#1E90FF, sky of the logo", "#FF8000"]:
        fail("history rows after a pick read %r" % rows)

    # The sliders take the channels of the mode.
    Atspi.Action.do_action(find(main, "radio button", "HSV"), 0)
    wait_for("sliders named by HSV", lambda: find(main, "slider", tr("Brightness")))
    expect_present(main, "main window in HSV", [("slider", "Hue"), ("slider", "Saturation")])
    return main


def check_comment_dialog(app, main):
    """A row's comment, from the keyboard: the row, its menu, its second command."""
    history = find(main, "list", tr("History"))
    Atspi.Component.grab_focus(history)
    press(["Down"], main.get_name())
    wait_for("a selected row", lambda: any(
        row.get_state_set().contains(Atspi.StateType.SELECTED) for row in children(history)))
    # Qt lists no menu that pops up among the windows; it tells the focus in it instead.
    press(["Menu", "Down", "Down", "Return"])
    title = tr("Comment Colour")
    dialog = wait_for("comment dialog", lambda: window_named(app, title))
    expect_controls_named(dialog, "comment")
    expect_present(dialog, "comment", [("text", "Comment Colour"), ("push button", "OK"),
                                       ("push button", "Cancel")])
    press(["Escape"], dialog.get_name())
    wait_for("comment dialog to close", lambda: not window_named(app, title))


def prepare_home(home):
    config = os.path.join(home, "config", "Huespotter")
    data = os.path.join(home, "data", "Huespotter")
    runtime = os.path.join(home, "runtime")
    for folder in (config, data, runtime):
        os.makedirs(folder, mode=0o700)
    with open(os.path.join(config, "Huespotter.cfg"), "w") as file:
        file.write("[Main]\nLanguage=%s\nHotkey=0\nKeepHistory=1\n" % LANGUAGE)
    with open(os.path.join(data, "history.txt"), "wb") as file:
        file.write(b"1E 90 FF sky of the logo\r\nFF 80 00\r\n")
    environment = dict(os.environ, XDG_CONFIG_HOME=os.path.dirname(config),
                       XDG_DATA_HOME=os.path.dirname(data), XDG_RUNTIME_DIR=runtime,
                       QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    environment.pop("WAYLAND_DISPLAY", None)
    return environment


def main():
    Atspi.get_desktop(0)  # starts the accessibility bus before the program looks for it
    with tempfile.TemporaryDirectory() as home:
        program = subprocess.Popen([PROGRAM], env=prepare_home(home))
        try:
            app = wait_for("program on the accessibility bus", application)
            check_main_window(app)
            for window in WINDOWS:
                check_window(app, *window)
            check_comment_dialog(app, window_named(app, "Huespotter"))
        finally:
            program.send_signal(signal.SIGTERM)
            program.wait(timeout=WAIT_SECONDS)
    if failures:
        print("%d failures in %s" % (len(failures), LANGUAGE))
        return 1
    print("every window named and read in " + LANGUAGE)
    return 0


if __name__ == "__main__":
    sys.exit(main())
