// SPDX-License-Identifier: GPL-3.0-or-later
#include "Scheme.h"

#include <vector>
#include <windows.h>

// Both build on the one above.
#include <uxtheme.h>
#include <vssym32.h>

namespace {

int SystemIndex(TColor color)
{
    switch (color) {
    case clInfoBk:
        return COLOR_INFOBK;
    case clWindow:
        return COLOR_WINDOW;
    case clWindowText:
        return COLOR_WINDOWTEXT;
    case clBtnFace:
        return COLOR_BTNFACE;
    case clBtnShadow:
        return COLOR_BTNSHADOW;
    case clBtnHighlight:
        return COLOR_BTNHIGHLIGHT;
    default:
        return COLOR_WINDOWFRAME;
    }
}

} // namespace

void Scheme::Set(const SchemeColours &colours)
{
    // As the control panel sets them: every top-level window of every program is told.
    std::vector<INT> indices;
    std::vector<COLORREF> values;
    for (const auto &[color, value] : colours) {
        indices.push_back(SystemIndex(color));
        values.push_back(RGB(value.red(), value.green(), value.blue()));
    }
    SetSysColors(int(indices.size()), indices.data(), values.data());
}

QColor Scheme::Current(TColor color)
{
    const COLORREF value = GetSysColor(SystemIndex(color));
    return QColor(GetRValue(value), GetGValue(value), GetBValue(value));
}

QColor SystemPushButtonFace(QSize size)
{
    if (!IsThemeActive())
        return Scheme::Current(clBtnFace);
    // Drawn as the common controls draw a push button in its normal state.
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, size.width(), size.height());
    HGDIOBJ before = SelectObject(dc, bitmap);
    HTHEME theme = OpenThemeData(nullptr, L"BUTTON");
    const RECT rect{0, 0, size.width(), size.height()};
    DrawThemeBackground(theme, dc, BP_PUSHBUTTON, PBS_NORMAL, &rect, nullptr);
    const COLORREF middle = GetPixel(dc, size.width() / 2, size.height() / 2);
    CloseThemeData(theme);
    SelectObject(dc, before);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return QColor(GetRValue(middle), GetGValue(middle), GetBValue(middle));
}
