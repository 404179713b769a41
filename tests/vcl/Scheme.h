// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Graphics.h"

#include <QColor>
#include <QImage>
#include <QSize>
#include <map>

using SchemeColours = std::map<TColor, QColor>;

// The system's colours as a player sets them, for as long as the object lives: on Windows the
// system colours, which the system tells every program of; elsewhere the desktop's palette, as
// the desktop hands it to the toolkit. The colours it leaves out stay as they were.
class Scheme
{
public:
    explicit Scheme(const SchemeColours &colours);
    ~Scheme();
    Scheme(const Scheme &) = delete;
    Scheme &operator=(const Scheme &) = delete;

    // A system colour as the system gives it now.
    static QColor Current(TColor color);

private:
    static void Set(const SchemeColours &colours);
    SchemeColours before;
};

// A push button of that size in its normal state, as the system draws one for its programs, at
// that pixel density: on Windows through the active visual style, and classic where none is
// active; elsewhere as the toolkit's style draws its own push button.
QImage SystemPushButton(QSize size, qreal devicePixelRatio);
