// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Controls.h"

// A rectangle over the whole area, filled with the brush and outlined by a one-pixel pen.
class TShape : public TGraphicControl<QWidget>
{
    Q_OBJECT

public:
    explicit TShape(QWidget *parent);

    void SetBrushColor(TColor color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TColor brushColor = clWhite;
    TColor penColor = clBlack;
};
