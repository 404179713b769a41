// SPDX-License-Identifier: GPL-3.0-or-later
#include "NativePlace.h"

// Windows tells the toolkit where it put a window itself, as it puts it.
std::optional<QPoint> NativeClientPosition(const QWindow &)
{
    return std::nullopt;
}

QPoint FramePlace(const QRect &bounds, const QRect &)
{
    return bounds.topLeft();
}
