// SPDX-License-Identifier: GPL-3.0-or-later
#include "FailedStart.h"

#include <cstdlib>
#include <windows.h>

namespace {

// A program of the window subsystem has a standard error only where its starter gave it one, as
// a redirection does; started from a console, it may still write to that console once attached.
void TellConsole(const QString &line)
{
    const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    if (error && error != INVALID_HANDLE_VALUE) {
        WriteToStandardError(line);
        return;
    }
    if (!AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    const HANDLE console =
        CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_EXISTING, 0, nullptr);
    if (console == INVALID_HANDLE_VALUE)
        return;
    const QString text = QLatin1String("\r\n") + line + QLatin1String("\r\n");
    DWORD written = 0;
    WriteConsoleW(console, text.utf16(), DWORD(text.size()), &written, nullptr);
    CloseHandle(console);
}

} // namespace

void TellFailedStart(const QString &title, const QString &line)
{
    TellConsole(line);
    MessageBoxW(nullptr, reinterpret_cast<const wchar_t *>(line.utf16()),
                reinterpret_cast<const wchar_t *>(title.utf16()),
                MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
    std::_Exit(EXIT_FAILURE);
}
