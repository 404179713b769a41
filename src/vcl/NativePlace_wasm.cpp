// SPDX-License-Identifier: GPL-3.0-or-later
#include "NativePlace.h"

// In the browser the toolkit places its windows in the page itself: the place it keeps is the
// place they are.
std::optional<QPoint> NativeClientPosition(const QWindow &)
{
    return std::nullopt;
}
