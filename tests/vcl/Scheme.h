// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Graphics.h"

#include <QColor>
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

// The middle of a push button's face of that size, as the system draws one for its programs: on
// Windows through the active visual style, and in the button face colour where none is active;
// elsewhere as the toolkit's style draws its own push button.
QColor SystemPushButtonFace(QSize size);
