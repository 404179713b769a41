// SPDX-License-Identifier: GPL-3.0-or-later
// What a release of Quadrato built before it marked that it runs looks like to its installer and
// to a log-off: a program with a window that runs until it is ended, holds no mutex, and, asked
// at a log-off, agrees to end but does not. Its window is titled "Stand-in" and its process ID.
#include <string>
#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    WNDCLASSW kind = {};
    kind.lpfnWndProc = DefWindowProcW;
    kind.hInstance = instance;
    kind.lpszClassName = L"StandIn";
    RegisterClassW(&kind);
    const std::wstring title = L"Stand-in " + std::to_wstring(GetCurrentProcessId());
    const HWND window = CreateWindowW(L"StandIn", title.c_str(), WS_OVERLAPPEDWINDOW, 0, 0, 200,
                                      100, nullptr, nullptr, instance, nullptr);
    ShowWindow(window, SW_SHOWNOACTIVATE);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        DispatchMessageW(&message);
    return 0;
}
