// SPDX-License-Identifier: GPL-3.0-or-later
#include "Accessible.h"

// Joins the two as "name: caption", or returns the non-empty one alone so that no stray separator
// is spoken; with both empty the result is empty.
QString SpokenName(const QString &accessibleName, const QString &caption)
{
    if (accessibleName.isEmpty())
        return caption;
    if (caption.isEmpty())
        return accessibleName;
    return accessibleName + QStringLiteral(": ") + caption;
}

void AnnounceCaptionChange(QObject *control)
{
    if (!QAccessible::isActive())
        return;
    // Both change together, since the spoken name contains the caption.
    for (const auto change : {QAccessible::NameChanged, QAccessible::DescriptionChanged}) {
        QAccessibleEvent event(control, change);
        QAccessible::updateAccessibility(&event);
    }
}
