// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Controls.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <type_traits>

// A control made only when it is first to be shown. Until then it is its Visible flag alone, and
// nothing of it is built, laid out or loaded. Once made it takes the place it would have had if
// made in its turn: above the control made before it and beneath those made after it, and next to
// it in the tab order.
class DeferredControl : public QObject
{
public:
    // Make builds the control, hidden, on the surface.
    DeferredControl(QWidget *surface, bool visible, std::function<QWidget *()> make);

    bool Visible() const { return control ? !control->isHidden() : visible; }
    void SetVisible(bool visible);

    // The control once made, null before.
    QWidget *Built() const { return control; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Make();

    QWidget *surface;
    QPointer<QWidget> previous;
    std::function<QWidget *()> make;
    QPointer<QWidget> control;
    bool visible;
};

// For windowed controls only: the made control is placed by creation order alone, while a
// windowless one has to lie beneath every windowed one.
template <class Control> class Deferred : public DeferredControl
{
    static_assert(!std::is_base_of_v<GraphicControl, Control>,
                  "a windowless control is not made when first shown");

public:
    using DeferredControl::DeferredControl;

    Control *Built() const { return static_cast<Control *>(DeferredControl::Built()); }
};
