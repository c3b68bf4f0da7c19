#include "platform/system/wayland_maximise.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#ifdef DUOMIRA_WAYLAND
#include "platform/system/wayland_client.h"

#include <qpa/qplatformnativeinterface.h>
#endif

namespace platform {

#ifdef DUOMIRA_WAYLAND
namespace {

// The request's number in the xdg_toplevel interface of the stable xdg-shell
// protocol (destroy is 0, ..., set_maximized 9, unset_maximized 10).
constexpr uint32_t xdgToplevelUnsetMaximized = 10;

// Qt asks the compositor for a state only where it differs from the state the
// compositor last confirmed, and the maximise request just sent is not
// confirmed yet: taking it back through Qt would send nothing. So the toplevel
// is told directly, in the same batch as the request it cancels, and the
// compositor never sends the maximised state at all.
void withdrawMaximise(QWindow* handle) {
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    void* toplevel = native ? native->nativeResourceForWindow("xdg_toplevel", handle) : nullptr;
    const WaylandClient* wl = loadedWaylandClient();
    if (toplevel && wl)
        wl->proxyMarshal(static_cast<wl_proxy*>(toplevel), xdgToplevelUnsetMaximized);
    handle->setWindowStates(handle->windowStates() & ~Qt::WindowMaximized);
}

} // namespace
#endif

void refuseMaximiseWhileFixedSize(QWidget* window) {
#ifdef DUOMIRA_WAYLAND
    QWindow* handle = window->windowHandle();
    if (!handle || QGuiApplication::platformName() != QLatin1String("wayland")) return;
    const char* const watched = "duomira_refusesMaximise";
    if (handle->property(watched).toBool()) return;
    handle->setProperty(watched, true);
    QObject::connect(
        handle, &QWindow::windowStateChanged, window, [window, handle](Qt::WindowState s) {
            if (s == Qt::WindowMaximized && window->minimumSize() == window->maximumSize())
                withdrawMaximise(handle);
        });
#else
    (void)window;
#endif
}

} // namespace platform
