/*
 * Reduces the show command in the process's start-up information to one of three ways to show the
 * window.
 */
#include "platform/system/start_show.h"

#include <windows.h>

namespace platform {

StartShow startShowRequest() {
    STARTUPINFOW info{};
    info.cb = sizeof info;
    GetStartupInfoW(&info);
    // wShowWindow carries a request only when this flag is set.
    if (!(info.dwFlags & STARTF_USESHOWWINDOW)) return StartShow::Normal;
    switch (info.wShowWindow) {
    case SW_SHOWMAXIMIZED:
        return StartShow::Maximised;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
    case SW_FORCEMINIMIZE:
        return StartShow::Minimised;
    default:
        return StartShow::Normal;
    }
}

} // namespace platform
