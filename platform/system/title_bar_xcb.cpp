#include "platform/system/title_bar.h"

#include <QGuiApplication>
#include <QWidget>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

namespace platform {

#if QT_CONFIG(xcb)
namespace {

xcb_atom_t atomNamed(xcb_connection_t* connection, const char* name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, false, uint16_t(qstrlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return atom;
}

} // namespace
#endif

void showEmptyCaptionAsNothing(QWidget* window) {
#if QT_CONFIG(xcb)
    if (!window->isWindow() || !window->windowTitle().isEmpty() ||
        !window->testAttribute(Qt::WA_WState_Created))
        return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) return;
    xcb_connection_t* connection = x11->connection();
    const auto id = xcb_window_t(window->winId());
    // Qt's own request on this connection comes first, so this replaces it.
    // The property holds a text list of one empty string (its terminating NUL
    // alone): window managers show a label of their own ("Unnamed Window") for
    // a property without bytes. Qt writes WM_NAME from the caption as it is.
    // Asked of the server once: each is a round trip, and atoms never change.
    static const xcb_atom_t netWmName = atomNamed(connection, "_NET_WM_NAME");
    static const xcb_atom_t utf8 = atomNamed(connection, "UTF8_STRING");
    if (netWmName == XCB_ATOM_NONE || utf8 == XCB_ATOM_NONE) return;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, netWmName, utf8, 8, 1, "");
    xcb_flush(connection);
#else
    (void)window;
#endif
}

} // namespace platform
