// SPDX-License-Identifier: GPL-3.0-or-later
#include "Deferred.h"

#include <QEvent>

// Remembers the last widget already on the surface, then waits for SetVisible or the surface's
// Show event, whichever first finds the flag set on a visible surface, to call Make, which builds
// the control and restores its place.
DeferredControl::DeferredControl(QWidget *surface, bool visible, std::function<QWidget *()> make)
    : QObject(surface), surface(surface), make(std::move(make)), visible(visible)
{
    const QList<QWidget *> made = surface->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    if (!made.isEmpty())
        previous = made.back();
    // A control flagged Visible on a window not shown yet is made as the window shows.
    surface->installEventFilter(this);
}

void DeferredControl::SetVisible(bool visible)
{
    // Once built, the widget's own state counts and the flag is no longer used.
    if (control) {
        control->setVisible(visible);
        return;
    }
    this->visible = visible;
    if (visible && surface->isVisible())
        Make();
}

bool DeferredControl::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == surface && event->type() == QEvent::Show && visible && !control)
        Make();
    return QObject::eventFilter(watched, event);
}

void DeferredControl::Make()
{
    // The control is built once, so later Show events need no watching.
    surface->removeEventFilter(this);
    control = make();
    const QObjectList &siblings = surface->children();
    QWidget *next = nullptr;
    // With no previous widget indexOf gives -1, so the search starts at child 0; children that are
    // not widgets are passed over.
    for (qsizetype i = siblings.indexOf(previous) + 1; i < siblings.size() && !next; ++i)
        if (siblings[i] != control)
            next = qobject_cast<QWidget *>(siblings[i]);
    if (next)
        control->stackUnder(next);
    else
        control->raise();
    if (previous)
        QWidget::setTabOrder(previous, control);
    control->show();
}
