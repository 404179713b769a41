// SPDX-License-Identifier: GPL-3.0-or-later
#include "Modal.h"

// Destroys the box before closed runs, so closed must not use it.
void RunModal(std::unique_ptr<QDialog> box, std::function<void()> closed)
{
    box->exec();
    box.reset();
    closed();
}
