// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Controls.h"

#include <QLabel>

// A caption on the window's surface. With AutoSize it takes the extent of its caption on
// one line, its left edge staying where it is.
class TLabel : public TGraphicControl<QLabel>
{
    Q_OBJECT

public:
    explicit TLabel(QWidget *parent);

    QString Caption() const { return text(); }
    void SetCaption(const QString &caption);
    void SetColor(TColor color) { SetBackgroundColor(*this, color); }

protected:
    void changeEvent(QEvent *event) override;

private:
    void AutoSize();
};
