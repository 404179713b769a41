// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Controls.h"

#include <QPixmap>
#include <QPushButton>

// A push button that carries a glyph beside its caption, glyph and caption centred as one
// group. The glyph bitmap holds NumGlyphs pictures side by side; the first is the one for
// an enabled button, and the colour of the bitmap's bottom-left pixel is transparent.
class TBitBtn : public TControl<QPushButton>
{
    Q_OBJECT

public:
    static constexpr int Spacing = 4;

    explicit TBitBtn(QWidget *parent);

    QString Caption() const { return text(); }
    void SetCaption(const QString &caption) { setText(caption); }
    void SetGlyph(const QImage &bitmap, int numGlyphs);
    const QPixmap &Glyph() const { return glyph; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap glyph;
};
