// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Graphics.h"

#include <QColor>
#include <optional>

// The colour a system colour has in the system's own scheme, where the system keeps one beside
// the toolkit's palette: on Windows the system colours every program draws with, of which the
// toolkit's palette mirrors only some, and those not in every mode. Elsewhere the desktop's
// scheme reaches the toolkit's palette whole, and there is none.
std::optional<QColor> SchemeColor(TColor color);
