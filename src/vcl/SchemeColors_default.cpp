// SPDX-License-Identifier: GPL-3.0-or-later
#include "SchemeColors.h"

// Gives an empty optional for every colour, without looking at it.
std::optional<QColor> SchemeColor(TColor)
{
    return std::nullopt;
}
