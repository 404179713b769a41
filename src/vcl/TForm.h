#pragma once

#include "Graphics.h"

#include <QScrollArea>

// A top-level window with a sizeable frame. Its controls sit on a client surface that keeps
// its size: when the window is made smaller than the area they cover, scroll bars appear.
class TForm : public QScrollArea
{
    Q_OBJECT

public:
    // The text height the layouts are drawn for.
    static constexpr int DesignTextHeight = 13;

    explicit TForm(QWidget *parent = nullptr);

    // Where the controls of the window go.
    QWidget *Client() const { return widget(); }

    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString &caption) { setWindowTitle(caption); }
    // Place and outer size on the screen, frame included where the window manager has one.
    void SetBounds(int left, int top, int width, int height);
    void SetColor(TColor color);
    void SetFont(const TFont &font);

    // The window font's line height over the one the layout was drawn for.
    double ScaleFactor() const;

protected:
    // Called once every control exists: scales the layout when the window font measures
    // otherwise than it was drawn for, and sets the area the scroll bars cover.
    void Loaded();
    void showEvent(QShowEvent *event) override;

private:
    QSize outerSize;
};
