#include "platform/system/wayland_client.h"

#include <dlfcn.h>

namespace platform {

namespace {

template <class T> bool find(void* library, const char* name, T& to) {
    to = reinterpret_cast<T>(dlsym(library, name));
    return to != nullptr;
}

} // namespace

const WaylandClient* loadedWaylandClient() {
    static const WaylandClient* const loaded = []() -> const WaylandClient* {
        // Only a library already loaded: opening it here would defeat the purpose.
        void* library = dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_NOLOAD);
        if (!library) return nullptr;
        static WaylandClient calls{};
        const bool all = find(library, "wl_proxy_marshal", calls.proxyMarshal) &&
                         find(library, "wl_proxy_marshal_flags", calls.proxyMarshalFlags) &&
                         find(library, "wl_proxy_get_version", calls.proxyGetVersion) &&
                         find(library, "wl_proxy_add_listener", calls.proxyAddListener) &&
                         find(library, "wl_proxy_set_user_data", calls.proxySetUserData) &&
                         find(library, "wl_proxy_destroy", calls.proxyDestroy) &&
                         find(library, "wl_display_flush", calls.displayFlush) &&
                         find(library, "wl_callback_interface", calls.callbackInterface);
        // The library stays loaded as long as Qt's platform holds it: for good.
        dlclose(library);
        return all ? &calls : nullptr;
    }();
    return loaded;
}

} // namespace platform
