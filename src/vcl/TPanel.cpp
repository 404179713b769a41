// SPDX-License-Identifier: GPL-3.0-or-later
#include "TPanel.h"

#include "Accessible.h"

#include <QPainter>

TPanel::TPanel(QWidget *parent) : TControl(parent)
{
    InstallCaptionAccessible<TPanel, QAccessible::StaticText>();
    setFocusPolicy(Qt::NoFocus);
    SetBackgroundColor(*this, color);
}

void TPanel::SetCaption(const QString &text)
{
    if (caption == text)
        return;
    caption = text;
    update();
    AnnounceCaptionChange(this);
}

void TPanel::SetColor(TColor value)
{
    color = value;
    SetBackgroundColor(*this, color);
}

void TPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect edge = rect();
    const QColor light = ColorToRGB(clBtnHighlight, palette());
    DrawEdge(painter, edge.topLeft(), edge.topRight(), light);
    DrawEdge(painter, edge.topLeft(), edge.bottomLeft(), light);
    const QColor shadow = ColorToRGB(clBtnShadow, palette());
    DrawEdge(painter, edge.bottomLeft(), edge.bottomRight(), shadow);
    DrawEdge(painter, edge.topRight(), edge.bottomRight(), shadow);

    painter.setPen(CaptionColor());
    painter.drawText(rect().adjusted(1, 1, -1, -1), Qt::AlignCenter | Qt::TextSingleLine, caption);
}

QColor TPanel::CaptionColor() const
{
    // A dark colour scheme brings a light window text; on a fixed light fill it would all but
    // vanish, so there the caption turns to whichever of black and white stands out more.
    const QColor text = palette().color(QPalette::WindowText);
    if (SystemColorRole(color))
        return text;
    const QColor fill = ColorToRGB(color, palette());
    const auto luminance = [](const QColor &c) {
        return 0.2126 * c.redF() + 0.7152 * c.greenF() + 0.0722 * c.blueF();
    };
    if (qAbs(luminance(text) - luminance(fill)) >= 0.4)
        return text;
    return luminance(fill) > 0.5 ? QColor(Qt::black) : QColor(Qt::white);
}
