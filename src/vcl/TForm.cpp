// SPDX-License-Identifier: GPL-3.0-or-later
#include "TForm.h"

#include "FrameWatch.h"
#include "NativePlace.h"

#include <QCloseEvent>
#include <QScreen>
#include <QWindow>

TForm::TForm(QWidget *parent) : QScrollArea(parent)
{
    setWindowFlags(Qt::Window);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(true);
    setWidget(new QWidget);
    Client()->setFocusPolicy(Qt::NoFocus);
    // The scroll area takes pan gestures on its viewport, and from then on the toolkit hands
    // every event of every control beneath it to its gesture recognizers first: some 500 while
    // the controls are made and first shown, when no touch can reach the window yet. The window
    // takes them from its first showing on. A toolkit built without gestures grabs none.
#if QT_CONFIG(gestures)
    viewport()->ungrabGesture(Qt::PanGesture);
#endif
    SetFont(TFont{});
    FollowScheme(*this);
    // The stored size is the outer one: once the window manager's frame is known, the client
    // area gives up what the frame takes.
    new FrameWatch(*this, [this](QMargins frame) { Place(frame); });
}

void TForm::SetBounds(int left, int top, int width, int height)
{
    bounds = QRect(left, top, width, height);
    // Before the window is framed the client takes the whole size, and the frame, when it
    // comes, is taken out of it; once the frame is known it is taken out at once: the frame the
    // window has while shown, the last one it had while hidden.
    if (windowHandle() && isVisible())
        frame = windowHandle()->frameMargins();
    Place(frame);
}

void TForm::Place(QMargins known)
{
    frame = known;
    // Before the frame is known, the window manager is asked to put the frame at the stored
    // place. Once it is known, the client's place is set from it, which the toolkit takes as
    // given: a move would be taken as the frame's only where the widget has already heard of the
    // frame, which it may not have yet when the window manager tells of it late.
    if (frame.isNull()) {
        resize(bounds.size());
        move(bounds.topLeft());
    } else {
        QRect outer = bounds;
        outer.moveTopLeft(FramePlace(bounds, screen()->geometry()));
        setGeometry(outer.marginsRemoved(frame));
    }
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
    for (QWidget *control : Client()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        Fit(*control, factor);
    UpdateScrollRange();
}

void TForm::Adopt(QWidget &control)
{
    Fit(control, ScaleFactor());
}

void TForm::Fit(QWidget &control, double factor)
{
    if (factor != 1.0) {
        const auto scale = [factor](int value) { return qRound(value * factor); };
        const QRect r = control.geometry();
        control.setGeometry(scale(r.x()), scale(r.y()), scale(r.width()), scale(r.height()));
        if (control.testAttribute(Qt::WA_SetFont)) {
            QFont own = control.font();
            own.setPixelSize(scale(own.pixelSize()));
            control.setFont(own);
        }
    }
    control.installEventFilter(this);
}

void TForm::UpdateScrollRange()
{
    // Asked whenever a control is shown or hidden: the children as they are, with no list made.
    QRect covered;
    for (const QObject *child : Client()->children())
        if (child->isWidgetType())
            if (const auto *control = static_cast<const QWidget *>(child); !control->isHidden())
                covered |= control->geometry();
    Client()->setMinimumSize(covered.right() + 1, covered.bottom() + 1);
}

bool TForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
        UpdateScrollRange();
    return QScrollArea::eventFilter(watched, event);
}

void TForm::showEvent(QShowEvent *event)
{
    QScrollArea::showEvent(event);
    // The window takes the keyboard when it first appears, also where no window manager
    // would give it.
    if (!shown) {
        shown = true;
#if QT_CONFIG(gestures)
        viewport()->grabGesture(Qt::PanGesture);
#endif
        activateWindow();
    }
}

void TForm::closeEvent(QCloseEvent *event)
{
    QScrollArea::closeEvent(event);
    if (event->isAccepted())
        emit Closed();
}
