// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Graphics.h"

#include <QScrollArea>

// A top-level window with a sizeable frame. Its controls sit on a client surface that keeps
// its size: when the window is made smaller than the area its shown controls cover, scroll
// bars appear.
class TForm : public QScrollArea
{
    Q_OBJECT

public:
    // The text height the layouts are drawn for.
    static constexpr int DesignTextHeight = 13;

    explicit TForm(QWidget *parent = nullptr);

    // Where the controls of the window go.
    QWidget *Client() const { return widget(); }

    void SetCaption(const QString &caption) { setWindowTitle(caption); }
    // Place and outer size on the screen, frame included where the window manager has one.
    void SetBounds(int left, int top, int width, int height);
    void SetColor(TColor color);
    void SetFont(const TFont &font);

    // The window font's line height over the one the layout was drawn for.
    double ScaleFactor() const;

signals:
    // The window was closed by the player, the window manager or the program.
    void Closed();

protected:
    // Called once every control exists: scales the layout when the window font measures
    // otherwise than it was drawn for, and sets the area the scroll bars cover.
    void Loaded();
    // Fits a control made after the others to the window as Loaded fitted them.
    void Adopt(QWidget &control);
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Gives the window its stored place and outer size, the client taking what the frame leaves.
    void Place(QMargins known);
    // Scales a control's place, size and own font by the factor, and watches it being shown.
    void Fit(QWidget &control, double factor);
    void UpdateScrollRange();

    QRect bounds;
    // The window manager's frame, once known.
    QMargins frame;
    bool shown = false;
};
