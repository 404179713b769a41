// SPDX-License-Identifier: GPL-3.0-or-later
#include "Graphics.h"

#include "SchemeColors.h"

#include <QEvent>
#include <QFontDatabase>
#include <QPainter>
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
        return SchemeColor(color).value_or(palette.color(*role));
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

namespace {

// Sets one colour of the widget's own palette. Every other role stays unset so that it keeps
// following the scheme: a copy of the widget's palette would fix them all.
void SetOwnColor(QWidget &widget, QPalette::ColorRole role, const QColor &color)
{
    const char *const ownRoles = "vclOwnColorRoles";
    const qulonglong own = widget.property(ownRoles).toULongLong() | (1ULL << role);
    widget.setProperty(ownRoles, own);
    const QPalette current = widget.palette();
    QPalette palette;
    for (int r = 0; r < QPalette::NColorRoles; ++r)
        if (own & (1ULL << r))
            palette.setBrush(QPalette::ColorRole(r), current.brush(QPalette::ColorRole(r)));
    palette.setColor(role, color);
    widget.setPalette(palette);
}

// The system colour a widget is filled with where the system's scheme, not the palette, gives it.
const char *const schemeFill = "vclSchemeFill";

// The toolkit tells a window, not its controls, that the system's colours have changed.
class SchemeFollower : public QObject
{
public:
    explicit SchemeFollower(QWidget &window) : QObject(&window) { window.installEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ThemeChange) {
            auto &window = static_cast<QWidget &>(*watched);
            QList<QWidget *> filled = window.findChildren<QWidget *>();
            filled.prepend(&window);
            for (QWidget *control : filled)
                if (const QVariant fill = control->property(schemeFill); fill.isValid())
                    SetBackgroundColor(*control, TColor(fill.toInt()));
        }
        return false;
    }
};

} // namespace

void SetBackgroundColor(QWidget &widget, TColor color)
{
    widget.setAutoFillBackground(true);
    const auto role = SystemColorRole(color);
    if (role && !SchemeColor(color)) {
        widget.setBackgroundRole(*role);
        return;
    }
    // A system colour that the system's scheme gives keeps its role, which now holds that
    // colour, and takes it again whenever the scheme changes.
    widget.setProperty(schemeFill, role ? QVariant(int(color)) : QVariant());
    SetOwnColor(widget, role.value_or(QPalette::Window), ColorToRGB(color, widget.palette()));
    widget.setBackgroundRole(role.value_or(QPalette::Window));
}

void FollowScheme(QWidget &window)
{
    new SchemeFollower(window);
}

void SetTextColor(QWidget &widget, QPalette::ColorRole role, TColor color)
{
    // A system colour asked for under its own role is what the widget inherits anyway, and
    // leaving the role unset keeps it following the scheme.
    if (SystemColorRole(color) == role)
        return;
    SetOwnColor(widget, role, ColorToRGB(color, widget.palette()));
}

void DrawEdge(QPainter &painter, QPoint from, QPoint to, const QColor &color)
{
    painter.fillRect(QRect(from, to).normalized(), color);
}

void DrawOutline(QPainter &painter, const QRect &rect, const QColor &color)
{
    DrawEdge(painter, rect.topLeft(), rect.topRight(), color);
    DrawEdge(painter, rect.bottomLeft(), rect.bottomRight(), color);
    DrawEdge(painter, rect.topLeft(), rect.bottomLeft(), color);
    DrawEdge(painter, rect.topRight(), rect.bottomRight(), color);
}

namespace {

// The classic sans face is a bitmap face on Windows, which the toolkit shows only a size larger
// than asked (its 11 pixels with a line of 16, not 13), and missing on Linux. Where it cannot be
// scaled, its TrueType successor, on every Windows, keeps the metrics the layouts were drawn for;
// where that is missing too, its stand-in does: a line of 13 pixels at the window font's 11, and
// the help text's fifteen lines within its box at 16. Named directly rather than through the
// toolkit's substitution, which first asks the font configuration for fallbacks of the missing
// face. Which faces there are is a fact of the machine's font configuration, asked once: every
// control's font is made through here, and asking the font database costs a search of that
// configuration each time.
const QString &ClassicSansFace()
{
    static const QString face = [] {
        const QString classic = QStringLiteral("MS Sans Serif");
        if (QFontDatabase::isScalable(classic))
            return classic;
        // Asked as a face of the database, as of the classic one: a family is looked up in the
        // font configuration's aliases as well, which costs a search of its substitutions.
        const QString successor = QStringLiteral("Microsoft Sans Serif");
        return QFontDatabase::isScalable(successor) ? successor
                                                    : QStringLiteral("DejaVu Sans Condensed");
    }();
    return face;
}

} // namespace

QFont TFont::ToQFont() const
{
    const QString &family = Name == QLatin1String("MS Sans Serif") ? ClassicSansFace() : Name;
    QFont font(family);
    font.setPixelSize(qAbs(Height));
    font.setBold(Style.testFlag(fsBold));
    font.setItalic(Style.testFlag(fsItalic));
    font.setUnderline(Style.testFlag(fsUnderline));
    font.setStrikeOut(Style.testFlag(fsStrikeOut));
    return font;
}

QImage TPicture::ToQImage() const
{
    return QImage(reinterpret_cast<const uchar *>(Pixels), Width, Height,
                  Opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32);
}
