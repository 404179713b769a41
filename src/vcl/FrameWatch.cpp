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

bool FrameWatch::eventFilter(QObject *, QEvent *event)
{
    // Looked for on whichever of these comes first once the frame is there: the move into a
    // reparenting window manager's frame (X11), the first paint of a frame the toolkit draws
    // itself (Wayland), the activation, or a show or resize.
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowActivate:
    case QEvent::UpdateRequest:
        break;
    default:
        return false;
    }
    const QWindow *handle = window.windowHandle();
    const QMargins frame = handle ? handle->frameMargins() : QMargins();
    if (!frame.isNull()) {
        window.removeEventFilter(this);
        framed(frame);
    }
    return false;
}
