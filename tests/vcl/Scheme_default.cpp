// SPDX-License-Identifier: GPL-3.0-or-later
#include "Scheme.h"

#include <QApplication>
#include <QPushButton>

void Scheme::Set(const SchemeColours &colours)
{
    QPalette palette = QApplication::palette();
    for (const auto &[color, value] : colours)
        palette.setColor(*SystemColorRole(color), value);
    QApplication::setPalette(palette);
}

QColor Scheme::Current(TColor color)
{
    return QApplication::palette().color(*SystemColorRole(color));
}

QImage SystemPushButton(QSize size, qreal)
{
    // On the screen the test's windows are on, at its density.
    QPushButton button;
    button.resize(size);
    return button.grab().toImage();
}
