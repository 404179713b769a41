// SPDX-License-Identifier: GPL-3.0-or-later
#include "TBitBtn.h"

#include <QBitmap>
#include <QPainter>

TBitBtn::TBitBtn(QWidget *parent) : TControl(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAutoDefault(true);
}

void TBitBtn::SetGlyph(const QImage &bitmap, int numGlyphs)
{
    const QImage first = bitmap.copy(0, 0, bitmap.width() / qMax(numGlyphs, 1), bitmap.height());
    glyph = QPixmap::fromImage(first);
    const QRgb transparent = bitmap.pixel(0, bitmap.height() - 1);
    glyph.setMask(QBitmap::fromImage(first.createMaskFromColor(transparent, Qt::MaskInColor)));
    update();
}

void TBitBtn::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QPalette &pal = palette();
    QRect face = rect();
    if (hasFocus()) {
        painter.setPen(ColorToRGB(clWindowFrame, pal));
        painter.drawRect(face.adjusted(0, 0, -1, -1));
        face.adjust(1, 1, -1, -1);
    }

    QPoint shift;
    painter.fillRect(face, ColorToRGB(clBtnFace, pal));
    if (isDown()) {
        painter.setPen(ColorToRGB(clBtnShadow, pal));
        painter.drawRect(face.adjusted(0, 0, -1, -1));
        shift = QPoint(1, 1);
    } else {
        painter.setPen(ColorToRGB(clBtnHighlight, pal));
        painter.drawLine(face.topLeft(), face.topRight());
        painter.drawLine(face.topLeft(), face.bottomLeft());
        painter.setPen(ColorToRGB(clWindowFrame, pal));
        painter.drawLine(face.bottomLeft(), face.bottomRight());
        painter.drawLine(face.topRight(), face.bottomRight());
        painter.setPen(ColorToRGB(clBtnShadow, pal));
        painter.drawLine(face.bottomLeft() + QPoint(1, -1), face.bottomRight() + QPoint(-1, -1));
        painter.drawLine(face.topRight() + QPoint(-1, 1), face.bottomRight() + QPoint(-1, -1));
    }

    const QFontMetrics metrics(font());
    const int textWidth = metrics.horizontalAdvance(text());
    const int glyphWidth = glyph.isNull() ? 0 : glyph.width() + Spacing;
    const int left = (width() - glyphWidth - textWidth) / 2 + shift.x();
    if (!glyph.isNull())
        painter.drawPixmap(left, (height() - glyph.height()) / 2 + shift.y(), glyph);
    painter.setPen(pal.color(QPalette::WindowText));
    painter.drawText(QRect(left + glyphWidth, shift.y(), textWidth, height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());

    if (hasFocus()) {
        QPen dotted(pal.color(QPalette::WindowText), 1, Qt::DotLine);
        painter.setPen(dotted);
        painter.drawRect(rect().adjusted(4, 4, -5, -5));
    }
}
