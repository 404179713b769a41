// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Controls.h"

#include <QPushButton>

// A standard push button: Space, Return and keypad Enter on the focused button click it.
class TButton : public TControl<QPushButton, QPalette::ButtonText>
{
    Q_OBJECT

public:
    explicit TButton(QWidget *parent);

    QString Caption() const { return text(); }
    void SetCaption(const QString &caption);
    void SetFont(const TFont &font);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TColor captionColor = clWindowText;
};
