// SPDX-License-Identifier: GPL-3.0-or-later
#include "FrameWatch.h"

#include "NativePlace.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

FrameWatch::FrameWatch(QWidget &window, std::function<void(QMargins)> framed)
    : QObject(&window), window(window), framed(std::move(framed))
{
    setObjectName(Name);
    window.installEventFilter(this);
    deadline.setSingleShot(true);
    deadline.setInterval(Deadline);
    connect(&deadline, &QTimer::timeout, this, [this] {
        Look();
        End();
    });
}

bool FrameWatch::StillWhereItWasPut(const QWindow &handle) const
{
    // The native window hears of a move at once, the widget only once the news is delivered, and
    // the frame is looked up afresh: the frame is set against the native window's place. A
    // window manager that frames a window either keeps its client where it was or moves the
    // client into the frame so that the frame stands there.
    // Where the window system can say where the client is, a place the toolkit was told wrongly
    // counts as the one it has. Its word alone would not do: it may be ahead of what the
    // toolkit has heard, the client in a frame the toolkit does not know of yet.
    const QRect now = handle.geometry();
    const auto at = [this, &handle](QPoint client) {
        const QMargins frame = handle.frameMargins();
        return client == placed.topLeft() ||
               client - QPoint(frame.left(), frame.top()) == placed.topLeft();
    };
    if (now.size() != placed.size())
        return false;
    if (at(now.topLeft()))
        return true;
    // Asked only then: on X11 it costs two round trips to the server.
    const std::optional<QPoint> told = NativeClientPosition(handle);
    return told && at(*told);
}

void FrameWatch::End()
{
    deadline.stop();
    window.removeEventFilter(this);
    if (QWindow *handle = window.windowHandle())
        handle->removeEventFilter(this);
    deleteLater();
}

bool FrameWatch::eventFilter(QObject *watched, QEvent *event)
{
    // The native window's exposure starts the deadline, whatever comes after it or not.
    if (watched != &window) {
        if (event->type() == QEvent::Expose)
            Look();
        return false;
    }
    // The frame is looked for on whichever of these comes first once it is there: the move
    // into a reparenting window manager's frame (X11), the first paint of a frame the toolkit
    // draws itself (Wayland), the activation, or a resize.
    switch (event->type()) {
    case QEvent::Show:
        if (placed.isNull()) {
            placed = window.geometry();
            if (QWindow *handle = window.windowHandle())
                handle->installEventFilter(this);
        }
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowActivate:
    case QEvent::UpdateRequest:
        Look();
        break;
    default:
        break;
    }
    return false;
}

void FrameWatch::Look()
{
    if (placed.isNull())
        return;
    const QWindow *handle = window.windowHandle();
    if (!handle)
        return;
    const QMargins frame = handle->frameMargins();
    if (!frame.isNull()) {
        const bool untouched = StillWhereItWasPut(*handle);
        End();
        if (untouched)
            framed(frame);
    } else if (!StillWhereItWasPut(*handle)) {
        End();
    } else if (handle->isExposed() && !deadline.isActive()) {
        deadline.start();
    }
}
