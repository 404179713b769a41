// SPDX-License-Identifier: GPL-3.0-or-later
#include "TerminationSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr std::array Terminating{SIGTERM, SIGINT, SIGHUP};
// A signal handler may do little more than write to a descriptor, and reaches only what is
// global: the end of the socket pair it writes to. The pair, once made, lasts as long as the
// process, so that a handler still running on another thread while the signals are given back
// never writes into a closed descriptor, or into one that has since been reused.
std::atomic<int> handlerEnd{-1};
static_assert(std::atomic<int>::is_always_lock_free);
// The end the message loop hears the requests on.
int loopEnd = -1;
// The actions the handler took the place of, and whether it did: a signal that was ignored when
// the program started, as under nohup, stays ignored.
std::array<struct sigaction, Terminating.size()> replaced{};
std::array<bool, Terminating.size()> taken{};
bool active = false;

void Terminated(int)
{
    const int saved = errno;
    const char byte = 0;
    // No SIGPIPE, whatever becomes of the other end.
    [[maybe_unused]] const ssize_t sent = ::send(handlerEnd.load(), &byte, 1, MSG_NOSIGNAL);
    errno = saved;
}

void Drain(int descriptor)
{
    char bytes[16];
    while (::read(descriptor, bytes, sizeof bytes) > 0) {
    }
}

} // namespace

TerminationSignals::TerminationSignals(QObject *parent) : QObject(parent)
{
    // One at a time: while one takes the signals, another takes nothing.
    if (active)
        return;
    if (loopEnd < 0) {
        int ends[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, ends))
            return;
        handlerEnd = ends[0];
        loopEnd = ends[1];
    }
    // Requests that came while nobody took them were answered then.
    Drain(loopEnd);
    active = true;
    notifier = new QSocketNotifier(loopEnd, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [] {
        Drain(loopEnd);
        QCoreApplication::exit(EXIT_SUCCESS);
    });
    struct sigaction action = {};
    action.sa_handler = Terminated;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < Terminating.size(); ++i) {
        sigaction(Terminating[i], nullptr, &replaced[i]);
        taken[i] = replaced[i].sa_handler != SIG_IGN;
        if (taken[i])
            sigaction(Terminating[i], &action, nullptr);
    }
}

// The signals go back to what they did before; the socket pair stays for the next taker.
TerminationSignals::~TerminationSignals()
{
    if (!notifier)
        return;
    for (size_t i = 0; i < Terminating.size(); ++i)
        if (taken[i])
            sigaction(Terminating[i], &replaced[i], nullptr);
    active = false;
}
