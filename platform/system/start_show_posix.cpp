#include "platform/system/start_show.h"

namespace platform {

// A program started on X11 or Wayland is given no show request.
StartShow startShowRequest() {
    return StartShow::Normal;
}

} // namespace platform
