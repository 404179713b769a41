// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QMap>
#include <QRect>
#include <QString>

// What a window manager does and sees, on the X server that DISPLAY names. Kept apart because
// Xlib's macros clash with control names. Windows come and go while these look: one that
// vanishes in the middle of a look is passed over, never an error.

// Asks a window to close as a window manager's close box does (WM_DELETE_WINDOW).
void CloseWindow(unsigned long window);

// Moves a window as a tool of the player's does, by a request of another client, and returns once
// the server has done it.
void MoveWindow(unsigned long window, QPoint place);

// The window's place and size on the screen, without a frame.
QRect ClientGeometry(unsigned long window);

// The window's place and size on the screen, with the frame that the window manager says it has
// put around it (_NET_FRAME_EXTENTS); without a window manager, the window's own.
QRect FrameGeometry(unsigned long window);

// The viewable windows of the process so titled, in the order of the window tree.
QList<unsigned long> FindWindows(qint64 pid, const QString &title);

// Every window that has a title, one per line with its process and, where it is not on the
// screen, why: what a test saw when the window it waited for never came.
QString DescribeWindows();

// The part of the screen that the window manager leaves to windows once docks have taken their
// strips (_NET_WORKAREA); the whole screen where nobody says otherwise.
QRect WorkArea();

// A connection of the test's own to the X server, closed with it.
class XConnection
{
public:
    XConnection();
    ~XConnection();
    XConnection(const XConnection &) = delete;
    XConnection &operator=(const XConnection &) = delete;

    // Xlib's display, null where the server could not be reached.
    void *get() const { return display; }

private:
    void *display;
};

// A window the test made on a connection of its own, gone with it.
class OwnWindow
{
public:
    ~OwnWindow();

protected:
    XConnection display;
    unsigned long window = 0;
};

// A panel along an edge of the screen, reserving that strip as a desktop's task bar does
// (_NET_WM_STRUT_PARTIAL), for as long as it lives.
class Dock : private OwnWindow
{
public:
    enum class Edge
    {
        Bottom,
        Left
    };
    explicit Dock(int thickness, Edge edge = Edge::Bottom);
};

// What a window manager that frames a window late, and without moving it, does: the window is
// put into a frame window of the given margins, at the place it already has on the screen.
// For a server with no window manager of its own.
class LateFrame : private OwnWindow
{
public:
    LateFrame(unsigned long client, int left, int top);
};

// Listens, from the moment it is made, to the window that stands for a client on the screen:
// the frame a window manager has put around it, or the client itself where none has. A window
// manager answers a client's requests in order, so once the frame has gone with the client, any
// move the client asked for before it went has been made.
class StructureWatch
{
public:
    explicit StructureWatch(unsigned long client);

    // Where it stood when the watch began, and every place it was put at since, in order.
    QPoint Start() const { return start; }
    QList<QPoint> Places();
    // Whether it has been unmapped or destroyed.
    bool Gone();

private:
    void Read();

    XConnection display;
    unsigned long top = 0;
    QPoint start;
    QList<QPoint> places;
    bool gone = false;
};

// Listens on the root window, from the moment it is made, for the startup notification
// messages that launchers and programs send (_NET_STARTUP_INFO).
class StartupNotifications
{
public:
    StartupNotifications();

    // The whole messages received so far, such as "remove: ID=...".
    QStringList Received();

private:
    XConnection display;
    QMap<unsigned long, QByteArray> partial;
    QStringList received;
};
