// SPDX-License-Identifier: GPL-3.0-or-later
#include "x11.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <memory>

namespace {

using DisplayPointer = std::unique_ptr<Display, decltype(&XCloseDisplay)>;

DisplayPointer OpenDisplay()
{
    return {XOpenDisplay(nullptr), &XCloseDisplay};
}

} // namespace

void CloseWindow(unsigned long window)
{
    const DisplayPointer display = OpenDisplay();
    if (!display)
        return;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display.get(), "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(display.get(), "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display.get(), window, False, NoEventMask, &event);
}

QRect FrameGeometry(unsigned long window)
{
    const DisplayPointer display = OpenDisplay();
    if (!display)
        return {};
    XWindowAttributes attributes;
    int x = 0, y = 0;
    Window child;
    if (!XGetWindowAttributes(display.get(), window, &attributes) ||
        !XTranslateCoordinates(display.get(), window, attributes.root, 0, 0, &x, &y, &child))
        return {};
    QRect frame(x, y, attributes.width, attributes.height);

    Atom type;
    int format;
    unsigned long count, after;
    unsigned char *data = nullptr;
    if (XGetWindowProperty(display.get(), window,
                           XInternAtom(display.get(), "_NET_FRAME_EXTENTS", False), 0, 4, False,
                           XA_CARDINAL, &type, &format, &count, &after, &data) == Success &&
        data && format == 32 && count == 4) {
        const auto *extents = reinterpret_cast<const long *>(data);
        frame.adjust(-int(extents[0]), -int(extents[2]), int(extents[1]), int(extents[3]));
    }
    if (data)
        XFree(data);
    return frame;
}
