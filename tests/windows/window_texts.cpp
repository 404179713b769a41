// SPDX-License-Identifier: GPL-3.0-or-later
// Reads what a window of another program says, as a screen reader on Windows asks the window
// itself: waits for a shown top-level window whose title begins with TITLE, prints that title and
// then the class and text of each of its controls, one per line, in UTF-8, and, where an ID is
// given, presses the control that has it, as a click would.
//     window_texts TITLE [ID]
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <windows.h>

namespace {

std::wstring Wide(const char *text)
{
    std::wstring wide(size_t(MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0)), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.data(), int(wide.size()));
    wide.pop_back();
    return wide;
}

void Print(const std::wstring &line)
{
    std::string text(
        size_t(WideCharToMultiByte(CP_UTF8, 0, line.c_str(), -1, nullptr, 0, nullptr, nullptr)),
        '\0');
    WideCharToMultiByte(CP_UTF8, 0, line.c_str(), -1, text.data(), int(text.size()), nullptr,
                        nullptr);
    text.back() = '\n';
    std::fwrite(text.data(), 1, text.size(), stdout);
}

// Asked of the window itself, which answers for controls of another process too.
std::wstring TextOf(HWND window)
{
    wchar_t text[4096] = {};
    DWORD_PTR length = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, WPARAM(std::size(text)), LPARAM(text), SMTO_ABORTIFHUNG,
                        5000, &length);
    return text;
}

struct Search
{
    std::wstring prefix;
    HWND found = nullptr;
    std::wstring seen;
};

BOOL CALLBACK Look(HWND window, LPARAM data)
{
    auto &search = *reinterpret_cast<Search *>(data);
    if (!IsWindowVisible(window))
        return TRUE;
    const std::wstring title = TextOf(window);
    search.seen += L" \"" + title + L"\"";
    if (title.compare(0, search.prefix.size(), search.prefix) != 0)
        return TRUE;
    search.found = window;
    return FALSE;
}

BOOL CALLBACK PrintControl(HWND control, LPARAM)
{
    wchar_t name[256] = {};
    GetClassNameW(control, name, int(std::size(name)));
    Print(std::wstring(name) + L"\t" + TextOf(control));
    return TRUE;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 2 || argc > 3) {
        std::fputs("usage: window_texts TITLE [ID]\n", stderr);
        return 2;
    }
    Search search{Wide(argv[1])};
    const ULONGLONG deadline = GetTickCount64() + 60000;
    while (true) {
        search.seen.clear();
        EnumWindows(Look, LPARAM(&search));
        if (search.found)
            break;
        if (GetTickCount64() > deadline) {
            std::fprintf(stderr, "window_texts: no window titled %s in 60 s; shown:", argv[1]);
            Print(search.seen);
            return 1;
        }
        Sleep(100);
    }
    Print(TextOf(search.found));
    EnumChildWindows(search.found, PrintControl, 0);
    std::fflush(stdout);
    if (argc == 3) {
        const HWND control = GetDlgItem(search.found, std::atoi(argv[2]));
        if (!control) {
            std::fprintf(stderr, "window_texts: the window has no control %s\n", argv[2]);
            return 1;
        }
        PostMessageW(control, BM_CLICK, 0, 0);
    }
    return 0;
}
