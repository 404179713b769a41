// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Marks, for as long as the process lives, that the program runs, so that its installer can tell
// before it replaces or removes the program's files: on Windows a mutex of that name, which the
// system lets go with the process. Elsewhere the package manager replaces a running program's
// files safely, and nothing is marked.
void HoldRunningMark(const QString &name);
