// SPDX-License-Identifier: GPL-3.0-or-later
#include "TBevel.h"

#include <QPainter>

TBevel::TBevel(QWidget *parent) : TGraphicControl(parent) {}

void TBevel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect outer = rect().adjusted(0, 0, -1, -1);
    // The light rectangle first, so that the dark one wins where the two cross.
    DrawOutline(painter, outer.translated(1, 1), ColorToRGB(clBtnHighlight, palette()));
    DrawOutline(painter, outer, ColorToRGB(clBtnShadow, palette()));
}
