// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Graphics.h"

#include <QWidget>

// What every control offers, over the Qt widget that does its work. Properties keep their
// names: a getter named as the property (Visible()) and a setter with Set in front.
template <class Widget, QPalette::ColorRole TextRole = QPalette::WindowText>
class TControl : public Widget
{
public:
    explicit TControl(QWidget *parent) : Widget(parent)
    {
        // Qt would pick a text colour to go with the background role; the font's colour is
        // drawn under TextRole whatever the control is filled with.
        this->setForegroundRole(TextRole);
    }

    void SetBounds(int left, int top, int width, int height)
    {
        this->setGeometry(left, top, width, height);
    }
    // The control's own flag: a control can be Visible on a window not yet shown.
    bool Visible() const { return !this->isHidden(); }
    void SetVisible(bool visible) { this->setVisible(visible); }
    // A control left without a font of its own takes the window's.
    void SetFont(const TFont &font)
    {
        this->setFont(font.ToQFont());
        SetTextColor(*this, TextRole, font.Color);
    }
};

// What every control that has no window of its own is besides its widget.
class GraphicControl
{};

// Stacks a control that has no window of its own where such controls are drawn: on the
// window's surface, above the windowless controls made before it and beneath every windowed one.
void StackAsGraphicControl(QWidget &control);

template <class Widget> class TGraphicControl : public TControl<Widget>, public GraphicControl
{
public:
    explicit TGraphicControl(QWidget *parent) : TControl<Widget>(parent)
    {
        StackAsGraphicControl(*this);
    }
};
