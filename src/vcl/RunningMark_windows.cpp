// SPDX-License-Identifier: GPL-3.0-or-later
#include "RunningMark.h"

#include <windows.h>

void HoldRunningMark(const QString &name)
{
    // Never closed: the mark goes with the process, however it ends.
    CreateMutexW(nullptr, FALSE, reinterpret_cast<const wchar_t *>(name.utf16()));
}
