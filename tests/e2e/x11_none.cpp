// SPDX-License-Identifier: GPL-3.0-or-later
#include "x11.h"

#include <QtGlobal>

// A system without X: the tests that would look at an X server skip themselves on any other
// platform, so reaching one of these is a fault of the test.
namespace {

[[noreturn]] void NoXServer(const char *what)
{
    qFatal("%s: there is no X server on this system", what);
}

} // namespace

void MoveWindow(unsigned long, QPoint)
{
    NoXServer("MoveWindow");
}

QRect ClientGeometry(unsigned long)
{
    NoXServer("ClientGeometry");
}

XConnection::XConnection() : display(nullptr) {}

XConnection::~XConnection() = default;

OwnWindow::~OwnWindow() = default;

Dock::Dock(int, Edge)
{
    NoXServer("Dock");
}

LateFrame::LateFrame(unsigned long, int, int)
{
    NoXServer("LateFrame");
}
