"""Prints what a screen reader finds in the puzzle window of one process, as JSON:
the window's title and, in the order they were made, each control's role, name,
description, text, whether it is showing and whether it has the focus.

With "press N" after the process id, it presses control N through its accessible action
instead, as a screen reader's user does."""
import json
import sys

import pyatspi


def text_of(accessible):
    try:
        text = accessible.queryText()
        return text.getText(0, text.characterCount)
    except NotImplementedError:
        return ""


def controls_of(window):
    # The controls are the children of the one surface that holds many of them.
    queue = [window]
    while queue:
        node = queue.pop(0)
        if node.childCount >= 41:
            return list(node)
        queue.extend(node)
    return []


def main():
    pid = int(sys.argv[1])
    for app in pyatspi.Registry.getDesktop(0):
        if app is None or app.get_process_id() != pid:
            continue
        for window in app:
            if len(sys.argv) > 3 and sys.argv[2] == "press":
                control = controls_of(window)[int(sys.argv[3])]
                actions = control.queryAction()
                for i in range(actions.nActions):
                    if actions.getName(i) == "Press":
                        actions.doAction(i)
                return
            controls = []
            for control in controls_of(window):
                state = control.getState()
                controls.append({
                    "role": control.getRoleName(),
                    "name": control.name,
                    "description": control.description,
                    "text": text_of(control),
                    "showing": state.contains(pyatspi.STATE_SHOWING),
                    "focused": state.contains(pyatspi.STATE_FOCUSED),
                })
            print(json.dumps({
                "title": window.name,
                "controls": controls,
            }))
        return
    print(json.dumps({}))


main()
