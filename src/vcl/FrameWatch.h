// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMargins>
#include <QObject>
#include <functional>

class QWidget;

// Tells a top-level window once what frame the window manager has put around it. The frame is
// known only after the window has been mapped, and a window manager may add it later still;
// without a window manager there is none and nothing is told.
class FrameWatch : public QObject
{
public:
    FrameWatch(QWidget &window, std::function<void(QMargins)> framed);

protected:
    bool eventFilter(QObject *, QEvent *event) override;

private:
    QWidget &window;
    std::function<void(QMargins)> framed;
};
