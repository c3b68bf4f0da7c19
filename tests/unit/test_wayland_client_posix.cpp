// The Wayland client calls, found in the library once it is loaded (as Qt's
// Wayland platform loads it): every one the work-arounds make is there, the
// protocol's own callback interface among them.

#include "platform/system/wayland_client.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

TEST(WaylandClient, TheLoadedLibraryGivesEveryCall) {
    void* library = dlopen("libwayland-client.so.0", RTLD_NOW);
    if (!library) GTEST_SKIP() << "no Wayland client library here: " << dlerror();
    const platform::WaylandClient* wl = platform::loadedWaylandClient();
    ASSERT_NE(wl, nullptr);
    EXPECT_EQ(wl->proxyMarshal, dlsym(library, "wl_proxy_marshal"));
    EXPECT_NE(wl->proxyMarshalFlags, nullptr);
    EXPECT_NE(wl->proxyGetVersion, nullptr);
    EXPECT_NE(wl->proxyAddListener, nullptr);
    EXPECT_NE(wl->proxySetUserData, nullptr);
    EXPECT_NE(wl->proxyDestroy, nullptr);
    EXPECT_NE(wl->displayFlush, nullptr);
    ASSERT_NE(wl->callbackInterface, nullptr);
    EXPECT_STREQ(wl->callbackInterface->name, "wl_callback");
    dlclose(library);
}
