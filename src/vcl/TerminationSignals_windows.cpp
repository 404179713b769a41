// SPDX-License-Identifier: GPL-3.0-or-later
#include "TerminationSignals.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>
#include <windows.h>

namespace {

// Windows asks a program with windows to end (a user signing out, the system shutting down) by
// messages to those windows; a program of the window subsystem has no console, so no Ctrl+C or
// console close reaches it. Once the session is sure to end, the system may end the process as
// soon as the message is answered, before the message loop runs again: the program ends there,
// with success, as it would on a signal elsewhere.
class SessionEnd final : public QAbstractNativeEventFilter
{
public:
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        const auto *msg = static_cast<const MSG *>(message);
        if (eventType == "windows_generic_MSG" && msg->message == WM_ENDSESSION && msg->wParam) {
            std::fflush(nullptr);
            std::_Exit(EXIT_SUCCESS);
        }
        return false;
    }
};

SessionEnd sessionEnd;

} // namespace

TerminationSignals::TerminationSignals(QObject *parent) : QObject(parent)
{
    QCoreApplication::instance()->installNativeEventFilter(&sessionEnd);
}

TerminationSignals::~TerminationSignals()
{
    if (QCoreApplication *application = QCoreApplication::instance())
        application->removeNativeEventFilter(&sessionEnd);
}
