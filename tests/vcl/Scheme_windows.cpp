// SPDX-License-Identifier: GPL-3.0-or-later
#include "Scheme.h"

#include <utility>
#include <vector>
#include <windows.h>

// Both build on the one above.
#include <uxtheme.h>
#include <vssym32.h>

namespace {

// Windows' number of each system colour the layer names: what the control panel sets, and what
// the window must then be drawn in. A colour not here is no system colour, and fails the test.
constexpr std::pair<TColor, int> SystemIndices[] = {
    {clInfoBk, COLOR_INFOBK},           {clWindow, COLOR_WINDOW},
    {clWindowText, COLOR_WINDOWTEXT},   {clBtnFace, COLOR_BTNFACE},
    {clBtnShadow, COLOR_BTNSHADOW},     {clBtnHighlight, COLOR_BTNHIGHLIGHT},
    {clWindowFrame, COLOR_WINDOWFRAME},
};

int SystemIndex(TColor color)
{
    for (const auto &[named, index] : SystemIndices)
        if (named == color)
            return index;
    qFatal("the colour %d is no system colour of Windows'", int(color));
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

QImage SystemPushButton(QSize size, qreal devicePixelRatio)
{
    const QSize pixels = size * devicePixelRatio;
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, pixels.width(), pixels.height());
    HGDIOBJ before = SelectObject(dc, bitmap);
    RECT rect{0, 0, pixels.width(), pixels.height()};
    // As the common controls draw one, and as they draw one where no visual style is active.
    if (IsThemeActive()) {
        HTHEME theme = OpenThemeData(nullptr, L"BUTTON");
        DrawThemeBackground(theme, dc, BP_PUSHBUTTON, PBS_NORMAL, &rect, nullptr);
        CloseThemeData(theme);
    } else {
        DrawFrameControl(dc, &rect, DFC_BUTTON, DFCS_BUTTONPUSH);
        // The one line the toolkit's classic button draws otherwise, and leaves alone: the inner
        // top and left edges in the button face rather than the 3-D light colour.
        HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
        const RECT top{1, 1, pixels.width() - 2, 2}, left{1, 1, 2, pixels.height() - 2};
        FillRect(dc, &top, face);
        FillRect(dc, &left, face);
    }
    QImage image(pixels, QImage::Format_RGB32);
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x) {
            const COLORREF pixel = GetPixel(dc, x, y);
            image.setPixelColor(x, y, QColor(GetRValue(pixel), GetGValue(pixel), GetBValue(pixel)));
        }
    SelectObject(dc, before);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}
