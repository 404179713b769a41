/*
 * Sends one client message over a connection opened just for it, and does not wait for the window
 * to close.
 */
#include "close_window.h"

#include <X11/Xlib.h>

void CloseWindow(unsigned long window)
{
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    // This also flushes the event, which XSendEvent only leaves in Xlib's output buffer.
    XCloseDisplay(display);
}
