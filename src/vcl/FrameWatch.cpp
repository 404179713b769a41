// SPDX-License-Identifier: GPL-3.0-or-later
#include "FrameWatch.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

FrameWatch::FrameWatch(QWidget &window, std::function<void(QMargins)> framed)
    : QObject(&window), window(window), framed(std::move(framed))
{
    window.installEventFilter(this);
}

bool FrameWatch::StillWhereItWasPut(const QWindow &handle) const
{
    // The native window hears of a move at once, the widget only once the news is delivered, and
    // the frame is looked up afresh: the frame is set against the native window's place. A
    // window manager that frames a window either keeps its client where it was or moves the
    // client into the frame so that the frame stands there.
    const QRect now = handle.geometry();
    return now.size() == placed.size() &&
           (now.topLeft() == placed.topLeft() || handle.framePosition() == placed.topLeft());
}

void FrameWatch::End()
{
    window.removeEventFilter(this);
    deleteLater();
}

bool FrameWatch::eventFilter(QObject *, QEvent *event)
{
    // The frame is looked for on whichever of these comes first once it is there: the move
    // into a reparenting window manager's frame (X11), the first paint of a frame the toolkit
    // draws itself (Wayland), the activation, or a resize.
    switch (event->type()) {
    case QEvent::Show:
        if (placed.isNull())
            placed = window.geometry();
        return false;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowActivate:
    case QEvent::UpdateRequest:
        break;
    default:
        return false;
    }
    if (placed.isNull())
        return false;
    const QWindow *handle = window.windowHandle();
    if (!handle)
        return false;
    const QMargins frame = handle->frameMargins();
    if (!frame.isNull()) {
        const bool untouched = StillWhereItWasPut(*handle);
        End();
        if (untouched)
            framed(frame);
    } else if (event->type() == QEvent::WindowActivate || !StillWhereItWasPut(*handle)) {
        End();
    }
    return false;
}
