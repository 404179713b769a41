#include "Graphics.h"

#include <QWidget>

std::optional<QPalette::ColorRole> SystemColorRole(TColor color)
{
    switch (color) {
    case clInfoBk:
        return QPalette::ToolTipBase;
    case clWindow:
        return QPalette::Base;
    case clWindowText:
        return QPalette::WindowText;
    case clBtnFace:
        return QPalette::Button;
    case clBtnShadow:
        return QPalette::Dark;
    case clBtnHighlight:
        return QPalette::Light;
    case clWindowFrame:
        return QPalette::Shadow;
    default:
        return std::nullopt;
    }
}

QColor ColorToRGB(TColor color, const QPalette &palette)
{
    if (const auto role = SystemColorRole(color))
        return palette.color(*role);
    switch (color) {
    case clRed:
        return QColor(255, 0, 0);
    case clBlue:
        return QColor(0, 0, 255);
    case clAqua:
        return QColor(0, 255, 255);
    case clWhite:
        return QColor(255, 255, 255);
    default:
        return QColor(0, 0, 0);
    }
}

void SetBackgroundColor(QWidget &widget, TColor color)
{
    widget.setAutoFillBackground(true);
    if (const auto role = SystemColorRole(color)) {
        widget.setBackgroundRole(*role);
        return;
    }
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, ColorToRGB(color, palette));
    widget.setPalette(palette);
    widget.setBackgroundRole(QPalette::Window);
}

void SetTextColor(QWidget &widget, QPalette::ColorRole role, TColor color)
{
    // A system colour asked for under its own role is what the widget inherits anyway, and
    // leaving the role unset keeps it following the scheme.
    if (SystemColorRole(color) == role)
        return;
    QPalette palette = widget.palette();
    palette.setColor(role, ColorToRGB(color, palette));
    widget.setPalette(palette);
}

QFont TFont::ToQFont() const
{
    // The classic sans face is not on Linux. Its stand-in keeps the metrics the layouts were
    // drawn for: a line of 13 pixels at the window font's 11, and the help text's fifteen
    // lines within its box at 16.
    static const bool substituted =
        (QFont::insertSubstitution(QStringLiteral("MS Sans Serif"),
                                   QStringLiteral("DejaVu Sans Condensed")),
         true);
    Q_UNUSED(substituted);

    QFont font(Name);
    font.setPixelSize(qAbs(Height));
    font.setBold(Style.testFlag(fsBold));
    font.setItalic(Style.testFlag(fsItalic));
    font.setUnderline(Style.testFlag(fsUnderline));
    font.setStrikeOut(Style.testFlag(fsStrikeOut));
    return font;
}
