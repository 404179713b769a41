// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the start-up runners share: the CPU time of a finished child, and one row of the table,
// the program against the floor, with the median of the ratios taken within each pair of runs.
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

inline double CpuMs(const rusage &usage)
{
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

inline double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

inline void PrintRow(const char *what, const char *unit, const std::vector<double> &puzzle,
                     const std::vector<double> &floor)
{
    std::vector<double> ratios;
    for (size_t i = 0; i < puzzle.size(); ++i)
        ratios.push_back(puzzle[i] / floor[i]);
    const double ratio = Median(ratios);
    std::printf("| %s | %.1f %s | %.1f %s | %.2f | <= 1.10: %s |\n", what, Median(puzzle), unit,
                Median(floor), unit, ratio, ratio <= 1.10 ? "holds" : "MISSED");
}
