// SPDX-License-Identifier: GPL-3.0-or-later
// Starts the puzzle and the floor program in turn, many times each, on the X server that
// DISPLAY names, and prints the medians of the time to the first paint, the CPU time and the
// peak resident memory of each, with the ratios of the puzzle to the floor: the median of the
// ratios within each pair of runs.
#include "pairs.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct Run
{
    double paintMs = 0, cpuMs = 0, peakKiB = 0;
};

Run Start(const char *program)
{
    int out[2];
    if (pipe(out) != 0)
        std::exit(1);
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    const std::string started = std::to_string(now.tv_sec * 1000000000LL + now.tv_nsec);
    const pid_t child = fork();
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        setenv("BENCH_EXEC_NS", started.c_str(), 1);
        execl(program, program, static_cast<char *>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::string printed;
    char buffer[256];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        printed.append(buffer, size_t(n));
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    Run run;
    const auto at = printed.find("first-paint-ns ");
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || at == std::string::npos) {
        std::fprintf(stderr, "%s did not paint and quit\n", program);
        std::exit(1);
    }
    run.paintMs = std::stod(printed.substr(at + 15)) / 1e6;
    run.cpuMs = CpuMs(usage);
    run.peakKiB = double(usage.ru_maxrss);
    return run;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 4)
        return 2;
    const char *puzzle = argv[1], *floor = argv[2];
    const int runs = std::atoi(argv[3]);
    Start(puzzle); // warm the caches of both before measuring
    Start(floor);
    std::vector<double> paint[2], cpu[2], peak[2];
    // The two run back to back, the first of each pair in turn, so that both meet the same
    // load of the machine; a ratio is taken within each pair, and the median of those ratios
    // stands for the whole, untouched by slow swings of the machine's load.
    for (int i = 0; i < runs; ++i)
        for (int which : {i % 2, 1 - i % 2}) {
            const Run run = Start(which == 0 ? puzzle : floor);
            paint[which].push_back(run.paintMs);
            cpu[which].push_back(run.cpuMs);
            peak[which].push_back(run.peakKiB);
        }
    std::printf("| start-up, median of %d runs | puzzle | floor | puzzle/floor, median of pairs | "
                "target |\n",
                runs);
    std::printf("|---|---|---|---|---|\n");
    PrintRow("exec to first paint", "ms", paint[0], paint[1]);
    PrintRow("CPU time", "ms", cpu[0], cpu[1]);
    PrintRow("peak resident memory", "KiB", peak[0], peak[1]);
    return 0;
}
