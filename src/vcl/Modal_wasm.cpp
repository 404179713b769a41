// SPDX-License-Identifier: GPL-3.0-or-later
#include "Modal.h"

// Gives up ownership and returns at once; the box deletes itself on closing, and still exists
// while closed runs.
void RunModal(std::unique_ptr<QDialog> box, std::function<void()> closed)
{
    QDialog *shown = box.release();
    shown->setAttribute(Qt::WA_DeleteOnClose);
    shown->setWindowModality(Qt::ApplicationModal);
    QObject::connect(shown, &QDialog::finished, shown, [closed = std::move(closed)] { closed(); });
    shown->show();
}
