// SPDX-License-Identifier: GPL-3.0-or-later
// Measures start-up as a player sees it, from outside the program, on the X server that DISPLAY
// names (a private one, where nothing else draws): the time from exec to the last drawing into
// the program's windows (X DAMAGE), once the windows have stayed still for a while; then the
// CPU time and peak memory of the whole run, exit included, after a SIGTERM (wait4). The
// program and the floor run in pairs, the first of each pair in turn; the ratios are taken
// within each pair and their median printed.
// usage: outside PROGRAM FLOOR PAIRS
#include "pairs.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// How long the windows must stay undrawn for the start-up to count as complete.
constexpr double QuietMs = 500;
constexpr double DeadlineMs = 20000;

double NowMs()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

struct Run
{
    double completeMs = 0, cpuMs = 0, peakKiB = 0;
};

Run Start(Display *display, int damageEvent, const char *program)
{
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, True);
    const double started = NowMs();
    const pid_t child = fork();
    if (child == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execl(program, program, static_cast<char *>(nullptr));
        _exit(127);
    }
    std::vector<Damage> damages;
    double last = 0;
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    for (;;) {
        const double now = NowMs();
        if (last > 0 && now - last >= QuietMs)
            break;
        if (now - started > DeadlineMs) {
            std::fprintf(stderr, "%s: %s in %.0f ms\n", program,
                         last > 0 ? "still drawing" : "drew nothing", DeadlineMs);
            std::exit(1);
        }
        if (!XPending(display)) {
            poll(&connection, 1, 10);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == CreateNotify && event.xcreatewindow.parent == root)
            damages.push_back(
                XDamageCreate(display, event.xcreatewindow.window, XDamageReportRawRectangles));
        else if (event.type == damageEvent + XDamageNotify)
            last = NowMs();
    }
    XSelectInput(display, root, NoEventMask);
    kill(child, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    for (Damage damage : damages)
        XDamageDestroy(display, damage);
    XSync(display, True);
    // The floor has no handler and is ended by the signal itself; the puzzle ends politely.
    const bool ended = (WIFEXITED(status) && WEXITSTATUS(status) == 0) ||
                       (WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
    if (!ended) {
        std::fprintf(stderr, "%s did not end cleanly on SIGTERM\n", program);
        std::exit(1);
    }
    Run run;
    run.completeMs = last - started;
    run.cpuMs = CpuMs(usage);
    run.peakKiB = double(usage.ru_maxrss);
    return run;
}

// Damage to windows that are gone by the time it is read says nothing; the X errors it brings
// are not the runner's.
int IgnoreError(Display *, XErrorEvent *)
{
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 4)
        return 2;
    const char *puzzle = argv[1], *floor = argv[2];
    const int pairs = std::atoi(argv[3]);
    Display *display = XOpenDisplay(nullptr);
    int damageEvent = 0, damageError = 0;
    if (!display || !XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "no X server with the DAMAGE extension\n");
        return 1;
    }
    XSetErrorHandler(IgnoreError);
    Start(display, damageEvent, puzzle); // warm the caches of both before measuring
    Start(display, damageEvent, floor);
    std::vector<double> complete[2], cpu[2], peak[2];
    for (int i = 0; i < pairs; ++i)
        for (int which : {i % 2, 1 - i % 2}) {
            const Run run = Start(display, damageEvent, which == 0 ? puzzle : floor);
            complete[which].push_back(run.completeMs);
            cpu[which].push_back(run.cpuMs);
            peak[which].push_back(run.peakKiB);
        }
    PrintRow("exec to complete on screen (last X DAMAGE), from outside", "ms", complete[0],
             complete[1]);
    PrintRow("CPU time, SIGTERM and exit included", "ms", cpu[0], cpu[1]);
    PrintRow("peak resident memory, whole run", "KiB", peak[0], peak[1]);
    XCloseDisplay(display);
    return 0;
}
