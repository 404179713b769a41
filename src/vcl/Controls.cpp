// SPDX-License-Identifier: GPL-3.0-or-later
#include "Controls.h"

// Children are listed bottom to top, so going beneath the first windowed sibling leaves the
// control above the earlier windowless ones.
void StackAsGraphicControl(QWidget &control)
{
    if (!control.parentWidget())
        return;
    for (QObject *child : control.parentWidget()->children()) {
        auto *sibling = qobject_cast<QWidget *>(child);
        if (sibling && sibling != &control && !dynamic_cast<GraphicControl *>(sibling)) {
            control.stackUnder(sibling);
            return;
        }
    }
}
