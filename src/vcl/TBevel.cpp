// SPDX-License-Identifier: GPL-3.0-or-later
#include "TBevel.h"

#include <QPainter>

TBevel::TBevel(QWidget *parent) : TGraphicControl(parent) {}

void TBevel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect outer = rect().adjusted(0, 0, -2, -2);
    // The light rectangle first, so that the dark one wins where the two cross.
    painter.setPen(ColorToRGB(clBtnHighlight, palette()));
    painter.drawRect(outer.translated(1, 1));
    painter.setPen(ColorToRGB(clBtnShadow, palette()));
    painter.drawRect(outer);
}
