// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Tells the player the one line that says why the program cannot start, where the player will
// see it, and ends the program with failure. A console program's place is its standard error;
// a Windows program started from the desktop has none, and shows the line in a box with the
// program's title besides.
[[noreturn]] void TellFailedStart(const QString &title, const QString &line);

// The line, and an end of line, on the standard error in the system's encoding, at once.
void WriteToStandardError(const QString &line);
