// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFlags>
#include <QFont>
#include <QImage>
#include <QPalette>
#include <QString>
#include <optional>

class QPainter;
class QRect;
class QPoint;

// Colours by identifier. The system colours follow the user's colour scheme: the system's own
// where it keeps one (SchemeColors.h), elsewhere the palette role that plays their part; the
// others are fixed.
enum TColor
{
    clInfoBk,
    clWindow,
    clWindowText,
    clBtnFace,
    clBtnShadow,
    clBtnHighlight,
    clWindowFrame,
    clRed,
    clBlue,
    clAqua,
    clWhite,
    clBlack,
};

std::optional<QPalette::ColorRole> SystemColorRole(TColor color);
QColor ColorToRGB(TColor color, const QPalette &palette);

// Paints a widget's background in the colour: a system colour through its palette role, so a
// change of scheme repaints it, a fixed colour as it is.
void SetBackgroundColor(QWidget &widget, TColor color);
// Keeps the system colours that fill a window's controls at the system's own scheme as it
// changes, where the system keeps one beside the toolkit's palette.
void FollowScheme(QWidget &window);
// The colour the widget draws its text in, under the given role. A system colour asked for
// under another role takes its present value.
void SetTextColor(QWidget &widget, QPalette::ColorRole role, TColor color);

// A one-pixel line along a row or a column, from one point to the other, both included; and
// the one-pixel outline of a rectangle, inside it. Both are painted as fills: the painter's
// own lines set up a stroker for every line drawn, at many times the cost of the fill.
void DrawEdge(QPainter &painter, QPoint from, QPoint to, const QColor &color);
void DrawOutline(QPainter &painter, const QRect &rect, const QColor &color);

enum TFontStyle
{
    fsBold = 1,
    fsItalic = 2,
    fsUnderline = 4,
    fsStrikeOut = 8
};
Q_DECLARE_FLAGS(TFontStyles, TFontStyle)
Q_DECLARE_OPERATORS_FOR_FLAGS(TFontStyles)

struct TFont
{
    QString Name = QStringLiteral("MS Sans Serif");
    int Height = -11; // negative: the em size in pixels
    TColor Color = clWindowText;
    TFontStyles Style = {};

    QFont ToQFont() const;
};

// A picture compiled into the program as its pixels, QImage's 32-bit ARGB values, row by row
// (cmake/CompilePicture.cmake): showing it decodes nothing.
struct TPicture
{
    int Width = 0;
    int Height = 0;
    bool Opaque = true;
    const unsigned int *Pixels = nullptr;

    // The pixels themselves, not copied; opaque as RGB32.
    QImage ToQImage() const;
};
