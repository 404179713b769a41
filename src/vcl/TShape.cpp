// SPDX-License-Identifier: GPL-3.0-or-later
#include "TShape.h"

#include <QPainter>

TShape::TShape(QWidget *parent) : TGraphicControl(parent) {}

void TShape::SetBrushColor(TColor color)
{
    brushColor = color;
    update();
}

void TShape::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), ColorToRGB(brushColor, palette()));
    // Drawn after the fill, which covers the same rectangle: the other way round, the brush colour
    // would hide the outline.
    DrawOutline(painter, rect(), ColorToRGB(penColor, palette()));
}
