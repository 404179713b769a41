// SPDX-License-Identifier: GPL-3.0-or-later
#include "SchemeColors.h"

#include <windows.h>

// Translates the listed colours to Windows system colour indexes and asks GetSysColor at each
// call, so nothing is cached here.
std::optional<QColor> SchemeColor(TColor color)
{
    int index;
    switch (color) {
    case clInfoBk:
        index = COLOR_INFOBK;
        break;
    case clWindow:
        index = COLOR_WINDOW;
        break;
    case clWindowText:
        index = COLOR_WINDOWTEXT;
        break;
    case clBtnFace:
        index = COLOR_BTNFACE;
        break;
    case clBtnShadow:
        index = COLOR_BTNSHADOW;
        break;
    case clBtnHighlight:
        index = COLOR_BTNHIGHLIGHT;
        break;
    case clWindowFrame:
        index = COLOR_WINDOWFRAME;
        break;
    // Any other colour leaves here, before index, still unset, could be read.
    default:
        return std::nullopt;
    }
    // A COLORREF is 0x00BBGGRR, red lowest, so the channels are taken out one by one.
    const COLORREF value = GetSysColor(index);
    return QColor(GetRValue(value), GetGValue(value), GetBValue(value));
}
