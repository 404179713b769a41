// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Controls.h"

// A raised panel filled with its own colour, its caption centred on one line. It never
// takes the focus.
class TPanel : public TControl<QWidget>
{
    Q_OBJECT

public:
    explicit TPanel(QWidget *parent);

    QString Caption() const { return caption; }
    void SetCaption(const QString &text);
    void SetColor(TColor value);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor CaptionColor() const;

    QString caption;
    TColor color = clBtnFace;
};
