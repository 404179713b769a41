// SPDX-License-Identifier: GPL-3.0-or-later
#include "NativePlace.h"

// In the browser the toolkit places its windows in the page itself: the place it keeps is the
// place they are.
std::optional<QPoint> NativeClientPosition(const QWindow &)
{
    return std::nullopt;
}

// The page is the screen, and the platform draws the frame, which is known as soon as the window
// is made: a page that would cut the window at its place (a phone's, which is the window alone)
// has it at its corner. Asked before, the platform would keep the title bar in the page by
// moving the client down, which the program would take for a move of the player's.
QPoint FramePlace(const QRect &bounds, const QRect &screen)
{
    return screen.contains(bounds) ? bounds.topLeft() : screen.topLeft();
}
