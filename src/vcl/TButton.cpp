// SPDX-License-Identifier: GPL-3.0-or-later
#include "TButton.h"

#include "Accessible.h"

#include <QStyleOptionButton>
#include <QStylePainter>

TButton::TButton(QWidget *parent) : TControl(parent)
{
    InstallCaptionAccessible<TButton, QAccessible::Button>();
    setFocusPolicy(Qt::StrongFocus);
    // Outside a dialog Qt's push button answers Return and Enter only as an auto-default one;
    // it never becomes the window's default button there.
    setAutoDefault(true);
}

void TButton::SetCaption(const QString &caption)
{
    if (caption == text())
        return;
    setText(caption);
    AnnounceCaptionChange(this);
}

void TButton::SetFont(const TFont &font)
{
    // The caption goes from the font's own character map to the screen, without the text
    // shaper, as the classic buttons drawn by GDI never kern or shape either. For the window's
    // numbers, a glyph each, it is the same picture; the shaper would first read the bold face's
    // substitution and positioning tables for them, some 0.5 million instructions at start.
    QFont own = font.ToQFont();
    own.setStyleStrategy(QFont::PreferNoShaping);
    setFont(own);
    captionColor = font.Color;
    update();
}

void TButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // Answering Enter is all that auto-default is for here: the system's push button fills its
    // whole place, where the toolkit's classic style would leave a default button's frame free.
    option.features &= ~QStyleOptionButton::AutoDefaultButton;
    // The style keeps every button face it draws in a cache keyed by, among others, the
    // palette. The font colour is therefore kept out of the button's palette, so that buttons
    // of one size and state share one picture of their face, and applied to the caption alone.
    QStyleOptionButton face = option;
    face.text.clear();
    painter.drawControl(QStyle::CE_PushButton, face);
    option.rect = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    option.palette.setColor(QPalette::ButtonText, ColorToRGB(captionColor, palette()));
    painter.drawControl(QStyle::CE_PushButtonLabel, option);
}
