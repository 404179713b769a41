#include "TForm.h"

#include <QShowEvent>

TForm::TForm(QWidget *parent) : QScrollArea(parent)
{
    setWindowFlags(Qt::Window);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(true);
    setWidget(new QWidget);
    Client()->setFocusPolicy(Qt::NoFocus);
    SetFont(TFont{});
}

void TForm::SetBounds(int left, int top, int width, int height)
{
    outerSize = QSize(width, height);
    move(left, top);
    resize(outerSize);
}

void TForm::SetColor(TColor color)
{
    // The client surface always covers the viewport, so it alone carries the colour.
    SetBackgroundColor(*Client(), color);
}

void TForm::SetFont(const TFont &font)
{
    setFont(font.ToQFont());
    SetTextColor(*this, QPalette::WindowText, font.Color);
}

double TForm::ScaleFactor() const
{
    return double(QFontMetrics(font()).height()) / DesignTextHeight;
}

void TForm::Loaded()
{
    const double factor = ScaleFactor();
    const auto scale = [factor](int value) { return qRound(value * factor); };
    QRect covered;
    for (QWidget *control : Client()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (factor != 1.0) {
            const QRect r = control->geometry();
            control->setGeometry(scale(r.x()), scale(r.y()), scale(r.width()), scale(r.height()));
            if (control->testAttribute(Qt::WA_SetFont)) {
                QFont own = control->font();
                own.setPixelSize(scale(own.pixelSize()));
                control->setFont(own);
            }
        }
        covered |= control->geometry();
    }
    Client()->setMinimumSize(covered.right() + 1, covered.bottom() + 1);
}

void TForm::showEvent(QShowEvent *event)
{
    QScrollArea::showEvent(event);
    // Keep the outer size once the window manager has put its frame around the window.
    const QSize frame = frameGeometry().size() - geometry().size();
    if (!event->spontaneous() && !outerSize.isEmpty() && !frame.isNull())
        resize(outerSize - frame);
}
