// SPDX-License-Identifier: GPL-3.0-or-later
#include "Scheme.h"

// Saves the current value of each colour given before setting the new ones; the destructor puts
// those back.
Scheme::Scheme(const SchemeColours &colours)
{
    for (const auto &[color, value] : colours)
        before[color] = Current(color);
    Set(colours);
}

Scheme::~Scheme()
{
    Set(before);
}
