// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TApplication.h"

// What the program tells the platform about itself: its icon, its name on the desktop, its
// language and its one line for a start without a display.
extern const TProgramResources ProgramResources;
