#include "platform/graphics/file_bytes.h"

// What does not depend on the system; opening and reading are in
// file_bytes_posix.cpp and file_bytes_win.cpp.

namespace platform {

QByteArray PictureFile::read(std::int64_t offset, std::int64_t count) const {
    QByteArray bytes(qsizetype(count), Qt::Uninitialized);
    bytes.truncate(qsizetype(readInto(offset, bytes.data(), count)));
    return bytes;
}

} // namespace platform
