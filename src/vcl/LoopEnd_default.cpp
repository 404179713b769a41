// SPDX-License-Identifier: GPL-3.0-or-later
#include "LoopEnd.h"

#include <QCoreApplication>

// Asks the loop to exit and returns to its caller.
void EndMessageLoop()
{
    QCoreApplication::quit();
}
