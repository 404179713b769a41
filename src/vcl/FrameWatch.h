// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMargins>
#include <QObject>
#include <QRect>
#include <QTimer>
#include <chrono>
#include <functional>

class QWidget;
class QWindow;

// Tells a top-level window once what frame the window manager has put around it, so that the
// window can fit its place and size to it. The frame is known only after the window has been
// mapped, and a window manager may add it later still, even after it has activated the window
// (fluxbox does); without a window manager there is none.
// The watch tells only while the window still stands where the program put it when it was
// shown (its client or its frame at that place, its client at that size): a window that the
// player, or anything else, has moved or resized is left alone. It ends once it has told, once
// the window has been moved or resized, or, where no frame comes, a while after the window was
// first on the screen.
class FrameWatch : public QObject
{
public:
    // How long the watch waits for a frame once the window is on the screen: a window manager
    // frames a window as it maps it, so a frame that has not come by then will not.
    static constexpr std::chrono::milliseconds Deadline{3000};
    static constexpr QLatin1StringView Name{"frame watch"};

    FrameWatch(QWidget &window, std::function<void(QMargins)> framed);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Looks for the frame, and tells it if it is there.
    void Look();
    bool StillWhereItWasPut(const QWindow &handle) const;
    void End();

    QWidget &window;
    std::function<void(QMargins)> framed;
    QRect placed;
    QTimer deadline;
};
