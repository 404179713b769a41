// SPDX-License-Identifier: GPL-3.0-or-later
#include "TerminationSignals.h"

// Windows asks a program with windows to end (a user signing out, the system shutting down) by
// messages to those windows, which the toolkit's message loop answers by leaving itself; a
// program of the window subsystem has no console, so no Ctrl+C or console close reaches it.
TerminationSignals::TerminationSignals(QObject *parent) : QObject(parent) {}

TerminationSignals::~TerminationSignals() = default;
