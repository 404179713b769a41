// SPDX-License-Identifier: GPL-3.0-or-later
#include "TerminationSignals.h"

// A page is asked nothing before it goes: it simply ends with its tab.
TerminationSignals::TerminationSignals(QObject *parent) : QObject(parent) {}

TerminationSignals::~TerminationSignals() = default;
