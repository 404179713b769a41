// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QSocketNotifier;

// Takes the system's polite requests to end (a desktop logging out, a terminal's Ctrl+C or its
// closing) as events of the message loop, which they leave with success, also while the message
// box is open; on Windows, whose session may end the process as soon as the request is answered,
// the program ends there, with success. The windows are not closed one by one first, as a close
// would: the program ends with them. Made once the application object exists, so that while the
// toolkit starts a request ends the program as it would any other; gone with its parent.
class TerminationSignals : public QObject
{
public:
    explicit TerminationSignals(QObject *parent);
    ~TerminationSignals() override;

private:
    // Where the requests are heard; none on a system that sends them otherwise, or while
    // another takes them.
    [[maybe_unused]] QSocketNotifier *notifier = nullptr;
};
