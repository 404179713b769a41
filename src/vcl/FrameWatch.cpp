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

bool FrameWatch::StillWhereItWasPut() const
{
    // A window manager that frames a window either keeps its client where it was or moves the
    // client into the frame so that the frame stands there.
    return window.size() == placed.size() && (window.geometry().topLeft() == placed.topLeft() ||
                                              window.frameGeometry().topLeft() == placed.topLeft());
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
    const QMargins frame = handle ? handle->frameMargins() : QMargins();
    if (!frame.isNull()) {
        const bool untouched = StillWhereItWasPut();
        End();
        if (untouched)
            framed(frame);
    } else if (event->type() == QEvent::WindowActivate || !StillWhereItWasPut()) {
        End();
    }
    return false;
}
