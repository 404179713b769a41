// SPDX-License-Identifier: GPL-3.0-or-later
#include "NativePlace.h"

#include <QGuiApplication>
#include <QWindow>
#include <memory>
#include <xcb/xcb.h>

std::optional<QPoint> NativeClientPosition(const QWindow &window)
{
    // The offscreen platform, too, may offer the X11 interface, with no connection behind it.
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection || !window.handle())
        return std::nullopt;
    const auto id = xcb_window_t(window.winId());
    const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr), &std::free);
    if (!geometry)
        return std::nullopt;
    const std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> place(
        xcb_translate_coordinates_reply(
            connection, xcb_translate_coordinates(connection, id, geometry->root, 0, 0), nullptr),
        &std::free);
    if (!place)
        return std::nullopt;
    // In the toolkit's coordinates, which a device pixel ratio may scale.
    return QPoint(place->dst_x, place->dst_y) / window.devicePixelRatio();
}

QPoint FramePlace(const QRect &bounds, const QRect &)
{
    return bounds.topLeft();
}
