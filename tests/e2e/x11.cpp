// SPDX-License-Identifier: GPL-3.0-or-later
#include "x11.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <memory>

namespace {

using DisplayPointer = std::unique_ptr<Display, decltype(&XCloseDisplay)>;

// Xlib's own handler ends the process on the first error; a window that is destroyed while it
// is being looked at gives one (BadWindow), and that is no reason to stop looking.
int IgnoreError(Display *, XErrorEvent *)
{
    // Xlib makes no use of the value returned here. The failing call itself tells its caller, by a
    // zero status or a result other than Success, so each look at a window has to check what it
    // got.
    return 0;
}

DisplayPointer OpenDisplay()
{
    // The handler holds for the whole process, not for one connection, so setting it again at each
    // opening changes nothing. It is in place before any request can fail.
    XSetErrorHandler(IgnoreError);
    // A null display needs no special care here: unique_ptr doesn't call its deleter on null, and
    // the callers test for it.
    return {XOpenDisplay(nullptr), &XCloseDisplay};
}

Atom Intern(Display *display, const char *name)
{
    // False has the server create the atom if no client has named it yet, so asking about a
    // property nobody has set simply finds none.
    return XInternAtom(display, name, False);
}

// A property of 32-bit items, or none where the window has it not or is gone.
QList<long> Cardinals(Display *display, Window window, Atom property, Atom type, long count)
{
    Atom actual;
    int format;
    unsigned long items, after;
    unsigned char *data = nullptr;
    QList<long> values;
    // Xlib hands over 32-bit items as an array of long, even where long has 64 bits, hence the
    // cast and the list of long. A property of another type still gives Success but zero items,
    // and so an empty list.
    if (XGetWindowProperty(display, window, property, 0, count, False, type, &actual, &format,
                           &items, &after, &data) == Success &&
        data && format == 32)
        values = QList<long>(reinterpret_cast<const long *>(data),
                             reinterpret_cast<const long *>(data) + items);
    // Xlib may allocate a buffer even for zero items, so it is freed whatever the checks above
    // decided. The values have been copied by then.
    if (data)
        XFree(data);
    return values;
}

QString Title(Display *display, Window window)
{
    Atom actual;
    int format;
    unsigned long items, after;
    unsigned char *data = nullptr;
    QString title;
    // The length counts units of four bytes, so at most 4096 bytes of title are read.
    if (XGetWindowProperty(display, window, Intern(display, "_NET_WM_NAME"), 0, 1024, False,
                           Intern(display, "UTF8_STRING"), &actual, &format, &items, &after,
                           &data) == Success &&
        data && format == 8)
        title = QString::fromUtf8(reinterpret_cast<const char *>(data), int(items));
    if (data)
        XFree(data);
    // Windows that set only the older WM_NAME are still found by their title this way.
    if (title.isEmpty()) {
        char *name = nullptr;
        if (XFetchName(display, window, &name) && name)
            title = QString::fromLocal8Bit(name);
        if (name)
            XFree(name);
    }
    return title;
}

// The window's place on the screen and its size, without a frame; none once it is gone.
QRect Geometry(Display *display, Window window)
{
    XWindowAttributes attributes;
    int x = 0, y = 0;
    Window child;
    // The attributes give a position relative to the parent, which may be a frame, so the window's
    // own corner is translated to the root instead. A client at (4, 20) inside a borderless frame
    // at (100, 100) gives (104, 120). The order matters: attributes.root is filled in only if the
    // first call succeeded.
    if (!XGetWindowAttributes(display, window, &attributes) ||
        !XTranslateCoordinates(display, window, attributes.root, 0, 0, &x, &y, &child))
        return {};
    return QRect(x, y, attributes.width, attributes.height);
}

struct Seen
{
    Window window;
    // What the window says of itself in _NET_WM_PID, 0 where it says nothing.
    long pid;
    QString title;
    // Xlib's map_state: IsUnmapped, IsUnviewable (mapped, but below an unmapped ancestor) or
    // IsViewable.
    int state;
};

// Every window below the root that has a title, depth first, mapped or not: a window that the
// program has made but nobody has put on the screen is worth telling of too.
QList<Seen> Titled(Display *display)
{
    QList<Seen> seen;
    const Atom pidAtom = Intern(display, "_NET_WM_PID");
    // Taken from the front and filled at the back, the queue goes through the tree level by level:
    // with A and B below the root and C inside A, the order is A, B, C.
    QList<Window> queue{DefaultRootWindow(display)};
    while (!queue.isEmpty()) {
        const Window window = queue.takeFirst();
        XWindowAttributes attributes;
        if (window != DefaultRootWindow(display)) {
            // A window that has gone is dropped together with its children, and the walk goes on
            // with the rest of the queue.
            if (!XGetWindowAttributes(display, window, &attributes))
                continue;
            if (const QString title = Title(display, window); !title.isEmpty()) {
                const QList<long> pid = Cardinals(display, window, pidAtom, XA_CARDINAL, 1);
                seen.append({window, pid.isEmpty() ? 0 : pid.front(), title, attributes.map_state});
            }
        }
        Window root, parent, *children = nullptr;
        unsigned int count = 0;
        // A failed query, or a window without children, leaves the pointer null and adds nothing.
        // The ids are copied into the queue before the array is freed.
        if (XQueryTree(display, window, &root, &parent, &children, &count) && children)
            queue.append(QList<Window>(children, children + count));
        if (children)
            XFree(children);
    }
    return seen;
}

QList<Seen> Viewable(Display *display)
{
    QList<Seen> viewable = Titled(display);
    viewable.removeIf([](const Seen &window) { return window.state != IsViewable; });
    return viewable;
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
    event.xclient.message_type = Intern(display.get(), "WM_PROTOCOLS");
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(Intern(display.get(), "WM_DELETE_WINDOW"));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the message to the client that created the
    // window. This only asks: the program decides whether to close. Closing the connection on
    // return flushes the request.
    XSendEvent(display.get(), window, False, NoEventMask, &event);
}

void MoveWindow(unsigned long window, QPoint place)
{
    const DisplayPointer display = OpenDisplay();
    if (!display)
        return;
    XMoveWindow(display.get(), window, place.x(), place.y());
    XSync(display.get(), False);
}

QRect ClientGeometry(unsigned long window)
{
    const DisplayPointer display = OpenDisplay();
    return display ? Geometry(display.get(), window) : QRect();
}

QRect FrameGeometry(unsigned long window)
{
    const DisplayPointer display = OpenDisplay();
    if (!display)
        return {};
    QRect frame = Geometry(display.get(), window);
    const QList<long> extents = Cardinals(
        display.get(), window, Intern(display.get(), "_NET_FRAME_EXTENTS"), XA_CARDINAL, 4);
    // The extents come as left, right, top, bottom, while adjust takes left, top, right, bottom,
    // hence the indices 0, 2, 1, 3. A client of 300 x 200 at (104, 120) with extents 4, 4, 20, 4
    // gives 308 x 224 at (100, 100). A null rectangle stays null, so a window that has gone
    // doesn't get a frame.
    if (!frame.isNull() && extents.size() == 4)
        frame.adjust(-int(extents[0]), -int(extents[2]), int(extents[1]), int(extents[3]));
    return frame;
}

QList<unsigned long> FindWindows(qint64 pid, const QString &title)
{
    const DisplayPointer display = OpenDisplay();
    QList<unsigned long> found;
    if (display)
        for (const Seen &window : Viewable(display.get()))
            if (window.pid == pid && window.title == title)
                found.append(window.window);
    return found;
}

QString DescribeWindows()
{
    const DisplayPointer display = OpenDisplay();
    if (!display)
        return QStringLiteral("no X server answers at DISPLAY=%1")
            .arg(qEnvironmentVariable("DISPLAY"));
    QStringList lines;
    for (const Seen &window : Titled(display.get()))
        lines << QStringLiteral("0x%1 \"%2\" (process %3)%4")
                     .arg(window.window, 0, 16)
                     .arg(window.title)
                     .arg(window.pid)
                     .arg(window.state == IsViewable   ? ""
                          : window.state == IsUnmapped ? ", not mapped"
                                                       : ", in a window that is not mapped");
    if (lines.isEmpty())
        lines << QStringLiteral("no window with a title");
    // A window manager that has ended leaves its mark on the root window, naming a window that
    // ended with it.
    const QList<long> check =
        Cardinals(display.get(), DefaultRootWindow(display.get()),
                  Intern(display.get(), "_NET_SUPPORTING_WM_CHECK"), XA_WINDOW, 1);
    XWindowAttributes attributes;
    // Only a mark that names a vanished window adds the line; where the root has no mark at all,
    // nothing is said about a window manager.
    if (!check.isEmpty() &&
        !XGetWindowAttributes(display.get(), Window(check.front()), &attributes))
        lines << QStringLiteral("and no window manager: the one that ran has ended");
    return lines.join('\n');
}

QRect WorkArea()
{
    const DisplayPointer display = OpenDisplay();
    if (!display)
        return {};
    // The property holds four numbers for each desktop; asking for four reads the first desktop's.
    const QList<long> area = Cardinals(display.get(), DefaultRootWindow(display.get()),
                                       Intern(display.get(), "_NET_WORKAREA"), XA_CARDINAL, 4);
    if (area.size() == 4)
        return QRect(int(area[0]), int(area[1]), int(area[2]), int(area[3]));
    const int screen = DefaultScreen(display.get());
    return QRect(0, 0, DisplayWidth(display.get(), screen), DisplayHeight(display.get(), screen));
}

// Ownership passes from the smart pointer to the plain void pointer, which keeps Xlib's types out
// of the header; the destructor closes it.
XConnection::XConnection() : display(OpenDisplay().release()) {}

XConnection::~XConnection()
{
    if (auto *x = static_cast<Display *>(display))
        XCloseDisplay(x);
}

OwnWindow::~OwnWindow()
{
    // This body runs before the display member is destroyed, so the connection is still open. The
    // window is still 0 where a derived constructor returned early.
    if (auto *x = static_cast<Display *>(display.get()); x && window)
        XDestroyWindow(x, window);
}

Dock::Dock(int thickness, Edge edge)
{
    auto *x = static_cast<Display *>(display.get());
    if (!x)
        return;
    const int screen = DefaultScreen(x);
    const int width = DisplayWidth(x, screen), height = DisplayHeight(x, screen);
    const bool left = edge == Edge::Left;
    // On a screen 768 high, a bottom dock of thickness 40 starts at y = 728.
    window = left ? XCreateSimpleWindow(x, RootWindow(x, screen), 0, 0, thickness, height, 0, 0, 0)
                  : XCreateSimpleWindow(x, RootWindow(x, screen), 0, height - thickness, width,
                                        thickness, 0, 0, 0);
    const Atom dock = Intern(x, "_NET_WM_WINDOW_TYPE_DOCK");
    XChangeProperty(x, window, Intern(x, "_NET_WM_WINDOW_TYPE"), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(&dock), 1);
    // left, right, top, bottom, then the start and end of each strip along its edge
    long strut[12] = {};
    // The strip's start, at index 4 for the left edge and 10 for the bottom, stays 0; its end is
    // inclusive, so a height of 768 gives 767.
    if (left) {
        strut[0] = thickness;
        strut[5] = height - 1;
    } else {
        strut[3] = thickness;
        strut[11] = width - 1;
    }
    XChangeProperty(x, window, Intern(x, "_NET_WM_STRUT_PARTIAL"), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(strut), 12);
    // The older property is made of the first four numbers of the same array, for window managers
    // that don't read the partial one.
    XChangeProperty(x, window, Intern(x, "_NET_WM_STRUT"), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(strut), 4);
    // Mapped last, so that a window manager finds the type and the struts already set when it
    // first handles the window.
    XMapWindow(x, window);
    XSync(x, False);
}

LateFrame::LateFrame(unsigned long client, int left, int top)
{
    auto *x = static_cast<Display *>(display.get());
    const QRect placed = ClientGeometry(client);
    if (!x || placed.isNull())
        return;
    // The frame starts up and to the left by the margins, so the client, put at (left, top) inside
    // it, stays where it was. The left margin also serves for the right and the bottom: a client
    // of 300 x 200 at (100, 100) with margins 4 and 20 gets a frame of 308 x 224 at (96, 80).
    window = XCreateSimpleWindow(x, DefaultRootWindow(x), placed.x() - left, placed.y() - top,
                                 placed.width() + 2 * left, placed.height() + top + left, 0, 0, 0);
    XReparentWindow(x, client, window, left, top);
    XMapWindow(x, window);
    // As a window manager tells a client that it stands where it stood (ICCCM 4.1.5).
    XEvent event{};
    event.xconfigure.type = ConfigureNotify;
    event.xconfigure.event = client;
    event.xconfigure.window = client;
    // Coordinates on the screen, taken before the reparenting; a real event would give them
    // relative to the frame.
    event.xconfigure.x = placed.x();
    event.xconfigure.y = placed.y();
    event.xconfigure.width = placed.width();
    event.xconfigure.height = placed.height();
    XSendEvent(x, client, False, StructureNotifyMask, &event);
    XSync(x, False);
}

StructureWatch::StructureWatch(unsigned long client)
{
    auto *x = static_cast<Display *>(display.get());
    if (!x)
        return;
    Window window = client, root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    // Climbs until the parent is the root: from a client in a frame it ends at the frame, from an
    // unframed client at the client itself. If a window vanishes on the way the query fails and
    // the climb stops there.
    while (XQueryTree(x, window, &root, &parent, &children, &count)) {
        if (children)
            XFree(children);
        if (parent == root)
            break;
        window = parent;
    }
    top = window;
    // Events are selected before the starting place is read; the other way round, a move between
    // the two would be in neither the start nor the list.
    XSelectInput(x, top, StructureNotifyMask);
    XWindowAttributes attributes;
    if (XGetWindowAttributes(x, top, &attributes))
        start = QPoint(attributes.x, attributes.y);
    XSync(x, False);
}

void StructureWatch::Read()
{
    auto *x = static_cast<Display *>(display.get());
    if (!x)
        return;
    // The round trip brings in the events the server has already produced; False keeps them in the
    // queue for the loop below.
    XSync(x, False);
    while (XPending(x)) {
        XEvent event;
        XNextEvent(x, &event);
        // Once set, gone stays set. Of the configure events only the server's own count, not those
        // another client sent. They also report a change of size or stacking, so the same place
        // can appear twice in a row.
        if (event.type == UnmapNotify || event.type == DestroyNotify)
            gone = true;
        else if (event.type == ConfigureNotify && !event.xconfigure.send_event)
            places << QPoint(event.xconfigure.x, event.xconfigure.y);
    }
}

QList<QPoint> StructureWatch::Places()
{
    Read();
    return places;
}

bool StructureWatch::Gone()
{
    Read();
    return gone;
}

StartupNotifications::StartupNotifications()
{
    if (auto *x = static_cast<Display *>(display.get())) {
        // Startup messages are sent to the root window under this mask, so selecting it is what
        // lets them arrive. Ordinary property changes come with them and are skipped on reading.
        XSelectInput(x, DefaultRootWindow(x), PropertyChangeMask);
        XSync(x, False);
    }
}

QStringList StartupNotifications::Received()
{
    auto *x = static_cast<Display *>(display.get());
    if (!x)
        return received;
    const Atom begin = Intern(x, "_NET_STARTUP_INFO_BEGIN"), more = Intern(x, "_NET_STARTUP_INFO");
    // A message comes in pieces of 20 bytes, each piece from the sender's own window, the first
    // of them marked; it ends with a NUL.
    while (XPending(x)) {
        XEvent event;
        XNextEvent(x, &event);
        // Format 8 marks a message whose data is bytes, which is how the text is read below.
        if (event.type != ClientMessage || event.xclient.format != 8 ||
            (event.xclient.message_type != begin && event.xclient.message_type != more))
            continue;
        // One buffer for each sending window, so messages whose pieces arrive interleaved don't
        // mix.
        QByteArray &message = partial[event.xclient.window];
        if (event.xclient.message_type == begin)
            message.clear();
        const QByteArray piece(event.xclient.data.b, 20);
        const qsizetype end = piece.indexOf('\0');
        // A text of 25 bytes takes two pieces: the first has no NUL and is added whole, the second
        // has it at 5 and adds five bytes. A text of exactly 20 needs a second piece that starts
        // with the NUL.
        message += piece.left(end < 0 ? 20 : end);
        if (end >= 0) {
            received << QString::fromUtf8(message);
            // Removed only after the text has been converted, since message refers to this very
            // entry.
            partial.remove(event.xclient.window);
        }
    }
    // The list grows over the life of the object: each call returns the earlier messages too, and
    // doesn't wait for new ones.
    return received;
}
