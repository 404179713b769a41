#include "TPanel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>

namespace {

// A panel draws its caption itself, so it tells assistive technology what it shows.
class PanelAccessible : public QAccessibleWidget
{
public:
    explicit PanelAccessible(TPanel *panel) : QAccessibleWidget(panel, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        const auto *panel = static_cast<const TPanel *>(widget());
        switch (t) {
        case QAccessible::Name:
            return panel->accessibleName().isEmpty() ? panel->Caption() : panel->accessibleName();
        case QAccessible::Value:
            return panel->Caption();
        default:
            return QAccessibleWidget::text(t);
        }
    }
};

QAccessibleInterface *PanelAccessibleFactory(const QString &, QObject *object)
{
    if (auto *panel = qobject_cast<TPanel *>(object))
        return new PanelAccessible(panel);
    return nullptr;
}

} // namespace

TPanel::TPanel(QWidget *parent) : TControl(parent)
{
    static const bool installed = (QAccessible::installFactory(PanelAccessibleFactory), true);
    Q_UNUSED(installed);
    setFocusPolicy(Qt::NoFocus);
    SetBackgroundColor(*this, color);
}

void TPanel::SetCaption(const QString &text)
{
    if (caption == text)
        return;
    caption = text;
    update();
    if (QAccessible::isActive()) {
        QAccessibleEvent nameChanged(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&nameChanged);
    }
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
    painter.setPen(ColorToRGB(clBtnHighlight, palette()));
    painter.drawLine(edge.topLeft(), edge.topRight());
    painter.drawLine(edge.topLeft(), edge.bottomLeft());
    painter.setPen(ColorToRGB(clBtnShadow, palette()));
    painter.drawLine(edge.bottomLeft(), edge.bottomRight());
    painter.drawLine(edge.topRight(), edge.bottomRight());

    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(rect().adjusted(1, 1, -1, -1), Qt::AlignCenter | Qt::TextSingleLine, caption);
}
