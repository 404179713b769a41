// SPDX-License-Identifier: GPL-3.0-or-later
#include "LoopEnd.h"

#include <cstdio>
#include <cstdlib>
#include <emscripten.h>

void EndMessageLoop()
{
    // The page hears of the end through the loader's exit callback, which only an end of the
    // run-time reaches; the run-time is otherwise kept alive for the events to come.
    std::fflush(nullptr);
    emscripten_force_exit(EXIT_SUCCESS);
}
