// SPDX-License-Identifier: GPL-3.0-or-later
#include "TerminationSignals.h"

#include <QCoreApplication>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <csignal>
#include <thread>

namespace {

// The action of a signal now.
struct sigaction ActionOf(int signal)
{
    struct sigaction action = {};
    sigaction(signal, nullptr, &action);
    return action;
}

// What the message loop ends with when SIGTERM is raised in it, with a taker in place: the
// status it was left with, or -1 where it was still running 10 s later.
int StatusOfLoopOnTerminate()
{
    const TerminationSignals taker(nullptr);
    QTimer::singleShot(0, [] { std::raise(SIGTERM); });
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
    deadline.start(10000);
    return QCoreApplication::exec();
}

} // namespace

class TestTerminationSignals : public QObject
{
    Q_OBJECT

private slots:
    // As under nohup: what the program was started deaf to, it stays deaf to, and what it took
    // goes back to what it was.
    void aSignalIgnoredAtTheStartStaysIgnored()
    {
        const struct sigaction hangUp = ActionOf(SIGHUP), terminate = ActionOf(SIGTERM);
        std::signal(SIGHUP, SIG_IGN);
        {
            const TerminationSignals taker(nullptr);
            QVERIFY(ActionOf(SIGHUP).sa_handler == SIG_IGN);
            QVERIFY(ActionOf(SIGTERM).sa_handler != terminate.sa_handler);
        }
        QVERIFY(ActionOf(SIGHUP).sa_handler == SIG_IGN);
        QVERIFY(ActionOf(SIGTERM).sa_handler == terminate.sa_handler);
        sigaction(SIGHUP, &hangUp, nullptr);
        QCOMPARE(StatusOfLoopOnTerminate(), 0);
    }

    // Requests on another thread, one after another, while takers come and go: a handler that
    // is still writing as the signals are given back must not find a closed or reused end.
    void requestsWhileTakersComeAndGoAreHarmless()
    {
        struct sigaction quiet = {}, before = {};
        quiet.sa_handler = [](int) {};
        sigaction(SIGHUP, &quiet, &before);
        std::atomic<bool> done = false;
        std::thread requester([&done] {
            while (!done)
                std::raise(SIGHUP);
        });
        for (int i = 0; i < 20000; ++i)
            const TerminationSignals taker(nullptr);
        done = true;
        requester.join();
        sigaction(SIGHUP, &before, nullptr);
        QCOMPARE(StatusOfLoopOnTerminate(), 0);
    }
};

QTEST_GUILESS_MAIN(TestTerminationSignals)
#include "tst_TerminationSignals.moc"
