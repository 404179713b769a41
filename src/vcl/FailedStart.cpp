// SPDX-License-Identifier: GPL-3.0-or-later
#include "FailedStart.h"

#include <cstdio>

// Flushes at once, because a caller may end the process without flushing streams.
void WriteToStandardError(const QString &line)
{
    const QByteArray text = line.toLocal8Bit() + '\n';
    std::fwrite(text.data(), 1, size_t(text.size()), stderr);
    std::fflush(stderr);
}
