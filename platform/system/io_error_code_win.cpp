#include "platform/base/errors.h"

namespace platform {

// ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND, ERROR_TOO_MANY_OPEN_FILES and
// ERROR_ACCESS_DENIED are the codes themselves.
int inOutErrorCode(int err) {
    return err >= 2 && err <= 5 ? err : 0;
}

} // namespace platform
