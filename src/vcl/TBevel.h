// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Controls.h"

// A lowered frame etched into the window's surface; the inside is left as the window is.
class TBevel : public TGraphicControl<QWidget>
{
    Q_OBJECT

public:
    explicit TBevel(QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
};
