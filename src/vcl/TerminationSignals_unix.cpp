// SPDX-License-Identifier: GPL-3.0-or-later
#include "TerminationSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr std::array Terminating{SIGTERM, SIGINT, SIGHUP};
// A signal handler may do little more than write to a descriptor, and reaches only what is
// global: the end of the socket pair it writes to, and the actions it took the place of.
int wake = -1;
std::array<struct sigaction, Terminating.size()> replaced{};

void Terminated(int)
{
    const int saved = errno;
    const char byte = 0;
    [[maybe_unused]] const ssize_t written = ::write(wake, &byte, 1);
    errno = saved;
}

} // namespace

TerminationSignals::TerminationSignals(QObject *parent) : QObject(parent)
{
    int ends[2];
    // One at a time: while one takes the signals, another takes nothing.
    if (wake >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, ends))
        return;
    wake = ends[0];
    auto *notifier = new QSocketNotifier(ends[1], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [read = ends[1]] {
        char bytes[16];
        while (::read(read, bytes, sizeof bytes) > 0)
            QCoreApplication::exit(EXIT_SUCCESS);
    });
    struct sigaction action = {};
    action.sa_handler = Terminated;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < Terminating.size(); ++i)
        sigaction(Terminating[i], &action, &replaced[i]);
}

// The signals go back to what they did before, and only then the socket pair.
TerminationSignals::~TerminationSignals()
{
    auto *notifier = findChild<QSocketNotifier *>(QString(), Qt::FindDirectChildrenOnly);
    if (!notifier)
        return;
    for (size_t i = 0; i < Terminating.size(); ++i)
        sigaction(Terminating[i], &replaced[i], nullptr);
    const auto read = int(notifier->socket());
    delete notifier;
    ::close(read);
    ::close(wake);
    wake = -1;
}
