#include "TButton.h"

#include "Accessible.h"

TButton::TButton(QWidget *parent) : TControl(parent)
{
    InstallCaptionAccessible<TButton, QAccessible::Button>();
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
