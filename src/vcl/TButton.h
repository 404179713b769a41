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
    // Whether the accessible name already says what the caption shows, as "Numero 7" says the
    // 7 of its button: then the name is heard alone. Otherwise the caption is heard after the
    // name, as a cell's number after the cell's name, whatever the two have in common.
    bool NameSaysCaption() const { return nameSaysCaption; }
    void SetNameSaysCaption(bool says) { nameSaysCaption = says; }
    void SetFont(const TFont &font);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TColor captionColor = clWindowText;
    bool nameSaysCaption = false;
};
