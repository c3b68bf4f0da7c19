#pragma once
// The calls of the Wayland client library that the Wayland work-arounds make,
// found in the library as Qt's Wayland platform loaded it. The program does
// not link the library, so that a start on X11 loads neither it nor libffi
// for nothing; on a Wayland display it is always there already. Linux only.

#include <wayland-client-core.h>

namespace platform {

struct WaylandClient {
    decltype(&wl_proxy_marshal) proxyMarshal;
    decltype(&wl_proxy_marshal_flags) proxyMarshalFlags;
    decltype(&wl_proxy_get_version) proxyGetVersion;
    decltype(&wl_proxy_add_listener) proxyAddListener;
    decltype(&wl_proxy_set_user_data) proxySetUserData;
    decltype(&wl_proxy_destroy) proxyDestroy;
    decltype(&wl_display_flush) displayFlush;
    const wl_interface* callbackInterface; // wl_callback_interface
};

// The loaded library's calls; nullptr where it is not loaded (X11) or lacks one.
const WaylandClient* loadedWaylandClient();

} // namespace platform
