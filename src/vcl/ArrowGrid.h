// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>

class QWidget;

// Lets the arrow keys walk a grid of controls, as they do in the grids of desktop games: on a
// control of the grid, Up, Down, Left and Right give the keyboard focus to the neighbouring
// control. At the edge of the grid an arrow does nothing. Nothing is clicked; Tab and Shift+Tab
// keep to the tab order.
class ArrowGrid : public QObject
{
public:
    // The controls row by row, each row of the given number of columns.
    ArrowGrid(const QList<QWidget *> &controls, int columns, QObject *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<QWidget *> controls;
    int columns;
};
