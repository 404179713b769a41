#include "TButton.h"

#include "Accessible.h"

namespace {

QAccessibleInterface *ButtonAccessibleFactory(const QString &, QObject *object)
{
    if (auto *button = qobject_cast<TButton *>(object))
        return new CaptionAccessible<TButton>(button, QAccessible::Button);
    return nullptr;
}

} // namespace

TButton::TButton(QWidget *parent) : TControl(parent)
{
    static const bool installed = (QAccessible::installFactory(ButtonAccessibleFactory), true);
    Q_UNUSED(installed);
    setFocusPolicy(Qt::StrongFocus);
    // Outside a dialog Qt's push button answers Return and Enter only as an auto-default one;
    // it never becomes the window's default button there.
    setAutoDefault(true);
}

void TButton::SetCaption(const QString &caption)
{
    if (caption == text())
        return;
    setText(caption);
    AnnounceCaptionChange(this);
}
