// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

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

protected:
    QWidget *Made() const { return control; }
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Make();

    QWidget *surface;
    QPointer<QWidget> previous;
    std::function<QWidget *()> make;
    QPointer<QWidget> control;
    bool visible;
};

template <class Control> class Deferred : public DeferredControl
{
public:
    using DeferredControl::DeferredControl;

    // The control once made, null before.
    Control *Built() const { return static_cast<Control *>(Made()); }
};
