/*
 * Error keeps its message as text and as UTF-8 bytes, so what() can return a pointer that stays
 * valid as long as the error does.
 */
#include "platform/base/errors.h"

namespace platform {

// Not inlined, so that the return address lies in the code that raised the error.
__attribute__((noinline)) Error::Error(QString message)
    : message_(std::move(message)), what_(message_.toUtf8()), place_(__builtin_return_address(0)) {}

InOutError::InOutError(int err) : Error(inOutErrorText(err)) {}

QString messageOf(const std::exception& error) {
    // Taken as text, because what() of an Error holds UTF-8, which the locale decoding below could
    // misread.
    if (auto* own = dynamic_cast<const Error*>(&error)) return own->message();
    return QString::fromLocal8Bit(error.what());
}

QString inOutErrorText(int err) {
    switch (inOutErrorCode(err)) {
    case 2:
        return QStringLiteral("File not found");
    case 3:
        return QStringLiteral("Invalid filename");
    case 4:
        return QStringLiteral("Too many open files");
    case 5:
        return QStringLiteral("File access denied");
    default:
        // Prints the system's own code, not the mapped 0: an unmapped 28 gives "I/O error 28".
        return QStringLiteral("I/O error %1").arg(err);
    }
}

} // namespace platform
