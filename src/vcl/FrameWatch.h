// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMargins>
#include <QObject>
#include <QRect>
#include <functional>

class QWidget;
class QWindow;

// Tells a top-level window once what frame the window manager has put around it, so that the
// window can fit its place and size to it. The frame is known only after the window has been
// mapped, and a window manager may add it later still; without a window manager there is none.
// The watch tells only while the window still stands where the program put it when it was
// shown (its client or its frame at that place, its client at that size): a window that the
// player, or anything else, has moved or resized is left alone. It ends once it has told, or
// once the window has been shown and activated, framed or not.
class FrameWatch : public QObject
{
public:
    FrameWatch(QWidget &window, std::function<void(QMargins)> framed);

protected:
    bool eventFilter(QObject *, QEvent *event) override;

private:
    bool StillWhereItWasPut(const QWindow &handle) const;
    void End();

    QWidget &window;
    std::function<void(QMargins)> framed;
    QRect placed;
};
