/*
 * Turns errno values into the Windows error codes 2 to 5, or 0 for others.
 */
#include "platform/base/errors.h"

#include <cerrno>

namespace platform {

int inOutErrorCode(int err) {
    switch (err) {
    case ENOENT:
        return 2;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return 3;
    // The per-process and the system-wide limit both become 4.
    case EMFILE:
    case ENFILE:
        return 4;
    case EACCES:
    case EPERM:
        return 5;
    default:
        return 0;
    }
}

} // namespace platform
