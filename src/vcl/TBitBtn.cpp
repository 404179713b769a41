// SPDX-License-Identifier: GPL-3.0-or-later
#include "TBitBtn.h"

#include <QBitmap>
#include <QPainter>

// Paints a push button entirely by itself, while QPushButton keeps the caption, the pressed state
// and the clicks. SetGlyph cuts and masks the picture once, and paintEvent then draws face, glyph,
// caption and focus mark from the current state.
TBitBtn::TBitBtn(QWidget *parent) : TControl(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAutoDefault(true);
}

void TBitBtn::SetGlyph(const QImage &bitmap, int numGlyphs)
{
    // A sheet 36 pixels wide with 2 glyphs gives a first picture of 18; a count of 0 is taken as
    // 1, which avoids dividing by zero.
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
        // The focus frame takes the outermost pixel, so the face shrinks by one on each side to
        // stay inside it.
        DrawOutline(painter, face, ColorToRGB(clWindowFrame, pal));
        face.adjust(1, 1, -1, -1);
    }

    QPoint shift;
    painter.fillRect(face, ColorToRGB(clBtnFace, pal));
    if (isDown()) {
        DrawOutline(painter, face, ColorToRGB(clBtnShadow, pal));
        shift = QPoint(1, 1);
    } else {
        const QColor light = ColorToRGB(clBtnHighlight, pal);
        DrawEdge(painter, face.topLeft(), face.topRight(), light);
        DrawEdge(painter, face.topLeft(), face.bottomLeft(), light);
        // Drawn after the highlight, so the dark frame wins at the two corners they share.
        const QColor frame = ColorToRGB(clWindowFrame, pal);
        DrawEdge(painter, face.bottomLeft(), face.bottomRight(), frame);
        DrawEdge(painter, face.topRight(), face.bottomRight(), frame);
        const QColor shadow = ColorToRGB(clBtnShadow, pal);
        DrawEdge(painter, face.bottomLeft() + QPoint(1, -1), face.bottomRight() + QPoint(-1, -1),
                 shadow);
        DrawEdge(painter, face.topRight() + QPoint(-1, 1), face.bottomRight() + QPoint(-1, -1),
                 shadow);
    }

    const QFontMetrics metrics(font());
    const int textWidth = metrics.horizontalAdvance(text());
    const int glyphWidth = glyph.isNull() ? 0 : glyph.width() + Spacing;
    // In a button 75 wide, a glyph of 18 plus Spacing and a caption of 21 start at (75 - 22 - 21)
    // / 2 = 16, the caption at 38; pressed, both move one pixel right and down.
    const int left = (width() - glyphWidth - textWidth) / 2 + shift.x();
    if (!glyph.isNull())
        painter.drawPixmap(left, (height() - glyph.height()) / 2 + shift.y(), glyph);
    painter.setPen(pal.color(QPalette::WindowText));
    painter.drawText(QRect(left + glyphWidth, shift.y(), textWidth, height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());

    if (hasFocus()) {
        QPen dotted(pal.color(QPalette::WindowText), 1, Qt::DotLine);
        painter.setPen(dotted);
        // A one-pixel pen draws the right and bottom lines one pixel beyond the rectangle's size,
        // so -5 there leaves the same 4 pixels free as on the left and top.
        painter.drawRect(rect().adjusted(4, 4, -5, -5));
    }
}
