/*
 * Builds the exceptions' messages: an errno value becomes a readable sentence, and any standard
 * exception can be turned into a QString for display.
 */
#include "platform/errors.h"

#include <cerrno>

namespace platform {

// Not inlined, so that the return address lies in the code that raised the error.
__attribute__((noinline)) Error::Error(QString message)
    : message_(std::move(message)), what_(message_.toUtf8()), place_(__builtin_return_address(0)) {}

InOutError::InOutError(int err) : Error(inOutErrorText(err)) {}

QString messageOf(const std::exception& error) {
    // An Error hands back its QString as it was given; other exceptions have only bytes, read in
    // the local encoding.
    if (auto* own = dynamic_cast<const Error*>(&error)) return own->message();
    return QString::fromLocal8Bit(error.what());
}

QString inOutErrorText(int err) {
    switch (err) {
    case ENOENT:
        return QStringLiteral("File not found");
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return QStringLiteral("Invalid filename");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("Too many open files");
    case EACCES:
    case EPERM:
        return QStringLiteral("File access denied");
    default:
        // Other codes keep their number, so 28 gives "I/O error 28".
        return QStringLiteral("I/O error %1").arg(err);
    }
}

} // namespace platform
