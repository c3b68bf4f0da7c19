#include "platform/graphics/picture_file.h"

#include "platform/base/errors.h"
#include "platform/base/native_path.h"
#include "platform/system/worker.h"

#include <algorithm>

// What does not depend on the system; opening and the system's read are in
// picture_file_posix.cpp and picture_file_win.cpp.

namespace platform {

std::int64_t PictureFile::readInto(std::int64_t offset, char* out, std::int64_t count) const {
    count = std::max<std::int64_t>(0, std::min(count, size_ - offset));
    std::int64_t done = 0;
    while (done < count) {
        // The user moved on: the rest would be read for nothing.
        if (jobAbandoned()) throw AbortError(QStringLiteral("Operation aborted"));
        const std::int64_t n =
            readSome(offset + done, out + done, std::min(count - done, kReadBlockBytes));
        // A file that ends before the size it had when opened shrank while it
        // was read: the rest of the picture is not there to be shown.
        if (n <= 0)
            throw GraphicError(QStringLiteral("Cannot read file %1").arg(displayPath(path_)));
        done += n;
    }
    return done;
}

QByteArray PictureFile::read(std::int64_t offset, std::int64_t count) const {
    QByteArray bytes(qsizetype(count), Qt::Uninitialized);
    bytes.truncate(qsizetype(readInto(offset, bytes.data(), count)));
    return bytes;
}

} // namespace platform
