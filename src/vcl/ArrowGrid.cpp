// SPDX-License-Identifier: GPL-3.0-or-later
#include "ArrowGrid.h"

#include <QKeyEvent>
#include <QWidget>

// Filters key presses on each control, turns the control's list index into a row and column, and
// focuses the neighbour an arrow points to.
ArrowGrid::ArrowGrid(const QList<QWidget *> &controls, int columns, QObject *parent)
    : QObject(parent), controls(controls), columns(columns)
{
    for (QWidget *control : controls)
        control->installEventFilter(this);
}

bool ArrowGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    // Arrows on the keypad carry KeypadModifier and still count; with Shift, Ctrl or Alt the key
    // goes on to the control.
    if (key->modifiers() & ~Qt::KeypadModifier)
        return false;
    const int at = controls.indexOf(static_cast<QWidget *>(watched));
    const int row = at / columns, column = at % columns;
    int target;
    switch (key->key()) {
    case Qt::Key_Up:
        target = row > 0 ? at - columns : -1;
        break;
    case Qt::Key_Down:
        // The last row may be short: with 8 controls in 3 columns, Down from index 5 gives 8, so
        // nothing moves.
        target = at + columns < controls.size() ? at + columns : -1;
        break;
    case Qt::Key_Left:
        target = column > 0 ? at - 1 : -1;
        break;
    case Qt::Key_Right:
        target = column + 1 < columns && at + 1 < controls.size() ? at + 1 : -1;
        break;
    default:
        return false;
    }
    // The move is the keyboard's, so the focus shows as it does after Tab.
    if (target >= 0)
        controls[target]->setFocus(Qt::TabFocusReason);
    // Consumed even at an edge, so the control's own arrow handling never runs.
    return true;
}
