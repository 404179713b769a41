// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <functional>
#include <memory>

// Shows the box, every other window of the program taking no input while it is up, and runs
// `closed` once the player has closed it. On the desktop it returns only then, the message loop
// running meanwhile. The browser's loop cannot be run from inside one of its own events unless
// the whole program is built to set its stack aside (Asyncify: measured, a third longer to the
// first frame and half a megabyte more to fetch): there it returns at once, the box still up.
void RunModal(std::unique_ptr<QDialog> box, std::function<void()> closed);
