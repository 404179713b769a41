// SPDX-License-Identifier: GPL-3.0-or-later
#include "FailedStart.h"

#include <cstdlib>

// Writes before exiting, as _Exit runs no destructors or exit handlers.
void TellFailedStart(const QString &, const QString &line)
{
    WriteToStandardError(line);
    std::_Exit(EXIT_FAILURE);
}
