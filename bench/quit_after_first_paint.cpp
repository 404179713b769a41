// SPDX-License-Identifier: GPL-3.0-or-later
// Linked into a benchmark build of a program: when the first window has been painted
// and put on the screen, prints the time since the program was started (BENCH_EXEC_NS, taken
// by the runner just before exec, on CLOCK_MONOTONIC) and ends the program.
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <cstdio>
#include <ctime>

namespace {

// Also where bench/instructions stops counting: kept a function of its own, by its name.
[[gnu::noinline]] void FirstPaintOnScreen()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    const long long started = qEnvironmentVariable("BENCH_EXEC_NS").toLongLong();
    std::printf("first-paint-ns %lld\n", now.tv_sec * 1000000000LL + now.tv_nsec - started);
    std::fflush(stdout);
    QCoreApplication::quit();
}

class FirstPaint : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() && !seen) {
            seen = true;
            // A window is painted widget by widget in one go and then flushed to the screen;
            // the queued call runs after that.
            QTimer::singleShot(0, FirstPaintOnScreen);
        }
        return false;
    }

private:
    bool seen = false;
};

void WatchForFirstPaint()
{
    qApp->installEventFilter(new FirstPaint(qApp));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(WatchForFirstPaint)
