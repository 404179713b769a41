#include "TButton.h"

TButton::TButton(QWidget *parent) : TControl(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // Outside a dialog Qt's push button answers Return and Enter only as an auto-default one;
    // it never becomes the window's default button there.
    setAutoDefault(true);
}
