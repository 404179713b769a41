// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractButton>
#include <QAccessibleWidget>

// What assistive technology hears of a control that shows a caption: its accessible name
// (what the control is), followed by the caption it shows now. The caption alone is its
// description.
QString SpokenName(const QString &accessibleName, const QString &caption);

template <class Control> class CaptionAccessible : public QAccessibleWidget
{
public:
    CaptionAccessible(Control *control, QAccessible::Role role) : QAccessibleWidget(control, role)
    {}

    QString text(QAccessible::Text t) const override
    {
        const auto *control = static_cast<const Control *>(widget());
        switch (t) {
        case QAccessible::Name:
            // A control named after what its caption shows is heard by its name alone.
            if constexpr (requires { control->NameSaysCaption(); }) {
                if (control->NameSaysCaption())
                    return control->accessibleName();
            }
            return SpokenName(control->accessibleName(), control->Caption());
        case QAccessible::Description:
            return control->Caption();
        default:
            return QAccessibleWidget::text(t);
        }
    }

    QStringList actionNames() const override
    {
        if (role() == QAccessible::Button)
            return QStringList{pressAction()} + QAccessibleWidget::actionNames();
        return QAccessibleWidget::actionNames();
    }
    void doAction(const QString &action) override
    {
        // The click runs after the answer: what it does may wait for the player (a modal
        // box), and the assistive technology that asked must not wait with it.
        if (role() == QAccessible::Button && action == pressAction())
            QMetaObject::invokeMethod(static_cast<QAbstractButton *>(widget()),
                                      &QAbstractButton::click, Qt::QueuedConnection);
        else
            QAccessibleWidget::doAction(action);
    }
};

// Makes every control of the class speak through CaptionAccessible, with the given role.
// Called by the class's constructor; installs the factory once.
template <class Control, QAccessible::Role Role> void InstallCaptionAccessible()
{
    static const bool installed = [] {
        QAccessible::installFactory([](const QString &, QObject *object) -> QAccessibleInterface * {
            if (auto *control = qobject_cast<Control *>(object))
                return new CaptionAccessible<Control>(control, Role);
            return nullptr;
        });
        return true;
    }();
    Q_UNUSED(installed);
}

// Tells assistive technology that what the control says has changed.
void AnnounceCaptionChange(QObject *control);
