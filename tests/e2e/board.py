# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads and plays the puzzle of one process over the accessibility bus, as a screen reader does.

board.py PID                  prints the main window, as JSON: its title and, in the order they
                              were made, each control's role, name, description, text, whether
                              it is showing, whether it has the focus, and its place and size on
                              the screen, and the window's; a text not yet made shows as neither
board.py PID windows          prints the titles of the process's windows, as JSON
board.py PID press N          presses control N of the main window through its accessible action
board.py PID press-in T NAME  presses the button called NAME in the window titled T
board.py PID place-in T NAME  prints, as JSON, the place and size on the screen of the window
                              titled T and of its button called NAME

A press prints "pressed" once the program has answered it."""
import json
import sys

import pyatspi


def text_of(accessible):
    try:
        text = accessible.queryText()
        return text.getText(0, text.characterCount)
    except NotImplementedError:
        return ""


# The buttons that show a text, each made right before the text it shows.
SHOWS_A_TEXT = ("AIUTO", "SUGGERIMENTO")


# Roles are compared by their values: their names are the library's wording, which changes from
# one release to the next ("push button" became "button").
def find(window, role, name):
    queue = [window]
    while queue:
        node = queue.pop(0)
        if node.getRole() == role and node.name == name:
            return node
        queue.extend(node)
    return None


def controls_of(window):
    # The controls are the children of the surface that holds the AIUTO button. A text is made
    # when it is first shown; until then its place, after the button that shows it, is None.
    aiuto = find(window, pyatspi.ROLE_PUSH_BUTTON, SHOWS_A_TEXT[0])
    if aiuto is None:
        return []
    children = list(aiuto.parent)
    controls = []
    for i, child in enumerate(children):
        controls.append(child)
        made = i + 1 < len(children) and children[i + 1].getRole() == pyatspi.ROLE_TEXT
        if child.name in SHOWS_A_TEXT and not made:
            controls.append(None)
    return controls


# Places on the screen, as the program knows them: what one control's place is in the window is
# the same whether or not the program has yet heard of the window's latest move.
def extents_of(accessible):
    return list(accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS))


def press(control):
    actions = control.queryAction()
    for i in range(actions.nActions):
        if actions.getName(i) == "Press":
            actions.doAction(i)
            print("pressed")


def describe(window):
    controls = []
    for control in controls_of(window):
        if control is None:
            controls.append({"showing": False, "focused": False})
            continue
        state = control.getState()
        controls.append({
            "role": int(control.getRole()),
            "name": control.name,
            "description": control.description,
            "text": text_of(control),
            "showing": state.contains(pyatspi.STATE_SHOWING),
            "focused": state.contains(pyatspi.STATE_FOCUSED),
            "extents": extents_of(control),
        })
    return {"title": window.name, "extents": extents_of(window), "controls": controls}


def main():
    pid = int(sys.argv[1])
    command = sys.argv[2:]
    for app in pyatspi.Registry.getDesktop(0):
        if app is None or app.get_process_id() != pid:
            continue
        windows = [window for window in app if window is not None]
        if command == ["windows"]:
            print(json.dumps([window.name for window in windows]))
        elif command[:1] in (["press-in"], ["place-in"]):
            for window in windows:
                if window.name == command[1]:
                    button = find(window, pyatspi.ROLE_PUSH_BUTTON, command[2])
                    if button is None:
                        continue
                    if command[0] == "press-in":
                        press(button)
                    else:
                        print(json.dumps({"window": extents_of(window), "button": extents_of(button)}))
        else:
            for window in windows:
                if controls_of(window):
                    if command[:1] == ["press"]:
                        press(controls_of(window)[int(command[1])])
                    else:
                        print(json.dumps(describe(window)))
                    return
        return
    if not command:
        print(json.dumps({}))


main()
