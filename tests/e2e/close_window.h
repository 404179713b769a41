#pragma once

// Asks a window to close as a window manager's close box does (WM_DELETE_WINDOW), on the
// X server that DISPLAY names. Kept apart because Xlib's macros clash with control names.
void CloseWindow(unsigned long window);
