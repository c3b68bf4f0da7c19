#include "platform/system/minimised_window.h"

#include <QGuiApplication>
#include <QWidget>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#endif

namespace platform {

namespace {

#if QT_CONFIG(xcb)
// The window's X11 connection and id, when it is shown through X11.
xcb_connection_t* x11Connection(QWidget* window) {
    if (!window->testAttribute(Qt::WA_WState_Created)) return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t wmStateAtom(xcb_connection_t* connection) {
    static const char name[] = "WM_STATE";
    static const xcb_atom_t atom = [&] {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
        const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return found;
    }();
    return atom;
}

// WM_STATE as the window manager wrote it (ICCCM 4.1.3.1): 3 is Iconic.
bool iconic(xcb_connection_t* connection, xcb_window_t id) {
    const xcb_atom_t state = wmStateAtom(connection);
    if (state == XCB_ATOM_NONE) return false;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, id, state, state, 0, 1), nullptr);
    bool result = false;
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) >= 4) {
        const auto* value = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        result = value[0] == 3;
    }
    std::free(reply);
    return result;
}
#endif

} // namespace

bool minimisedNow(QWidget* window) {
#if QT_CONFIG(xcb)
    if (xcb_connection_t* connection = x11Connection(window))
        return iconic(connection, xcb_window_t(window->winId()));
#endif
    return window->isMinimized();
}

void restoreMinimised(QWidget* window) {
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
#if QT_CONFIG(xcb)
    // Mapping an iconic window asks the window manager for its normal state
    // (ICCCM 4.1.4); Qt does so only while its own state says minimised.
    if (xcb_connection_t* connection = x11Connection(window)) {
        xcb_map_window(connection, xcb_window_t(window->winId()));
        xcb_flush(connection);
    }
#endif
    window->raise();
    window->activateWindow();
}

} // namespace platform
