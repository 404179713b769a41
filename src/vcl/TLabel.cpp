// SPDX-License-Identifier: GPL-3.0-or-later
#include "TLabel.h"

#include <QEvent>

// Keeps a plain, single-line label exactly as large as its caption. A new caption or a font change
// leads to AutoSize, which measures the literal text; margin and indent are zero so that this
// measure is enough.
TLabel::TLabel(QWidget *parent) : TGraphicControl(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setMargin(0);
    setIndent(0);
}

void TLabel::SetCaption(const QString &caption)
{
    setText(caption);
    AutoSize();
}

void TLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    // TForm's scaling sets a font after the geometry, so the size measured here replaces the
    // scaled one.
    if (event->type() == QEvent::FontChange)
        AutoSize();
}

void TLabel::AutoSize()
{
    const QFontMetrics metrics(font());
    resize(metrics.horizontalAdvance(text()), metrics.height());
}
