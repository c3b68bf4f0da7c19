#include "platform/graphics/picture_file.h"

// What does not depend on the system; opening and reading are in
// picture_file_posix.cpp and picture_file_win.cpp.

namespace platform {

QByteArray PictureFile::read(std::int64_t offset, std::int64_t count) const {
    QByteArray bytes(qsizetype(count), Qt::Uninitialized);
    bytes.truncate(qsizetype(readInto(offset, bytes.data(), count)));
    return bytes;
}

} // namespace platform
