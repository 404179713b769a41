// SPDX-License-Identifier: GPL-3.0-or-later
#include "Controls.h"

namespace {

const char *const GraphicControlProperty = "vclGraphicControl";

bool IsGraphicControl(const QWidget &control)
{
    return control.property(GraphicControlProperty).toBool();
}

} // namespace

void StackAsGraphicControl(QWidget &control)
{
    control.setProperty(GraphicControlProperty, true);
    if (!control.parentWidget())
        return;
    for (QObject *child : control.parentWidget()->children()) {
        auto *sibling = qobject_cast<QWidget *>(child);
        if (sibling && sibling != &control && !IsGraphicControl(*sibling)) {
            control.stackUnder(sibling);
            return;
        }
    }
}
