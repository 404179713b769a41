// SPDX-License-Identifier: GPL-3.0-or-later
#include "RunningMark.h"

void HoldRunningMark(const QString &) {}
