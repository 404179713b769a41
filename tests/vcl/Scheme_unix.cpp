// SPDX-License-Identifier: GPL-3.0-or-later
#include "Scheme.h"

#include <QApplication>
#include <QPushButton>

// Works on the application palette: a colour is set and read through the role SystemColorRole
// gives it, so it must have one. The button face is the centre pixel of a rendered, unshown
// button.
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

QColor SystemPushButtonFace(QSize size)
{
    QPushButton button;
    button.resize(size);
    const QImage face = button.grab().toImage();
    return face.pixelColor(face.width() / 2, face.height() / 2);
}
