// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Leaves the message loop once the main window has closed. On the desktop the loop then returns
// to the program, which ends. In the browser the page's own loop runs the toolkit's, and it
// never returns to the program: there the program ends here, and the page that holds it is told.
void EndMessageLoop();
