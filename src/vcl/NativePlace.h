// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>
#include <optional>

class QWindow;

// Where the window system has put the client of a top-level window, asked of it now: on X11,
// of the X server. The toolkit keeps the place it was last told, and a window manager may tell
// it another than the one it gave the window (icewm, of a box it has just framed, by up to its
// title bar). None where the window system tells the toolkit no such thing, or is not asked.
std::optional<QPoint> NativeClientPosition(const QWindow &window);

// Where the frame of a top-level window of the given outer bounds goes on a screen of the given
// geometry, once the frame is known: on the desktop at its place, whatever the screen, for the
// window manager to keep it or move it.
QPoint FramePlace(const QRect &bounds, const QRect &screen);
