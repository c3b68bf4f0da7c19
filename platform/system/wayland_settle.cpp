#include "platform/system/wayland_settle.h"

#include <QGuiApplication>
#include <QTimer>

#ifdef DUOMIRA_WAYLAND
#include "platform/system/wayland_client.h"

#include <qpa/qplatformnativeinterface.h>
#include <wayland-client-protocol.h>
#endif

namespace platform {

#ifdef DUOMIRA_WAYLAND
namespace {
void waitHandlingWindowSystemEvents(const bool* done, int timeoutMs) {
    // Waiting, not polling: the event thread may share the one core.
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.start(timeoutMs);
    while (!(done && *done) && deadline.isActive())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                        QEventLoop::WaitForMoreEvents);
}
} // namespace
#endif

void settleWaylandConnection(int timeoutMs) {
#ifdef DUOMIRA_WAYLAND
    if (QGuiApplication::platformName() != QLatin1String("wayland")) return;
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    auto* display = static_cast<wl_display*>(
        native ? native->nativeResourceForIntegration("wl_display") : nullptr);
    const WaylandClient* wl = loadedWaylandClient();
    if (!display || !wl) return;
    // The compositor answers a sync after every request before it; Qt's own
    // event thread reads the answer and the main thread dispatches it. The
    // requests as the protocol header's wl_display_sync, wl_callback_add_listener
    // and wl_callback_destroy make them, through the loaded library's calls.
    bool answered = false;
    static const wl_callback_listener listener = {[](void* data, wl_callback* callback, uint32_t) {
        if (data) *static_cast<bool*>(data) = true;
        loadedWaylandClient()->proxyDestroy(reinterpret_cast<wl_proxy*>(callback));
    }};
    auto* displayProxy = reinterpret_cast<wl_proxy*>(display);
    auto* callback = reinterpret_cast<wl_proxy*>(
        wl->proxyMarshalFlags(displayProxy, WL_DISPLAY_SYNC, wl->callbackInterface,
                              wl->proxyGetVersion(displayProxy), 0, nullptr));
    wl->proxyAddListener(
        callback, reinterpret_cast<void (**)()>(const_cast<wl_callback_listener*>(&listener)),
        &answered);
    wl->displayFlush(display);
    waitHandlingWindowSystemEvents(&answered, timeoutMs);
    if (!answered) wl->proxySetUserData(callback, nullptr);
    // The main thread asleep lets the event thread, which may have to share
    // a busy core, reach its poll.
    waitHandlingWindowSystemEvents(nullptr, 100);
#else
    (void)timeoutMs;
#endif
}

} // namespace platform
