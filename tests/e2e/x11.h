// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>

// What a window manager does and sees, on the X server that DISPLAY names. Kept apart because
// Xlib's macros clash with control names.

// Asks a window to close as a window manager's close box does (WM_DELETE_WINDOW).
void CloseWindow(unsigned long window);

// The window's place and size on the screen, with the frame that the window manager says it has
// put around it (_NET_FRAME_EXTENTS); without a window manager, the window's own.
QRect FrameGeometry(unsigned long window);
