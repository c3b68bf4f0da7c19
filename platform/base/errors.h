#pragma once
// Errors raised by the platform layer. Whatever no handler catches reaches the
// application's default error display, which shows message() (see Application).

#include <QString>
#include <exception>

namespace platform {

class Error : public std::exception {
public:
    explicit Error(QString message);
    const QString& message() const noexcept { return message_; }
    // Where in the code the error was raised, for the start-up error report.
    const void* place() const noexcept { return place_; }
    const char* what() const noexcept override { return what_.constData(); }
    // The error's kind as the start-up error report names it.
    virtual const char* kind() const noexcept { return "Error"; }

private:
    QString message_;
    QByteArray what_;
    const void* place_;
};

#define PLATFORM_ERROR_KIND(Name, Base)                                                            \
    class Name : public Base {                                                                     \
    public:                                                                                        \
        using Base::Base;                                                                          \
        const char* kind() const noexcept override { return #Name; }                               \
    };

// The silent kind: the error display shows nothing for it.
PLATFORM_ERROR_KIND(AbortError, Error)
// An entry that is not a whole number.
PLATFORM_ERROR_KIND(ConvertError, Error)
// The system ran out of a resource (timers, memory for a raster).
PLATFORM_ERROR_KIND(ResourceError, Error)
// A form's layout does not hold a control that its class expects.
PLATFORM_ERROR_KIND(LayoutError, Error)
// Pictures: file access, unknown formats, invalid bitmaps.
PLATFORM_ERROR_KIND(GraphicError, Error)
PLATFORM_ERROR_KIND(FileOpenError, GraphicError)
// A fatal libjpeg error, "JPEG error #%d".
PLATFORM_ERROR_KIND(JpegError, GraphicError)

#undef PLATFORM_ERROR_KIND

// ResourceError "Out of memory": a std::bad_alloc caught, or a raster that Qt
// could not allocate. Always inlined: the error's place is where it is raised.
[[gnu::always_inline]] inline ResourceError outOfMemory() {
    return ResourceError(QStringLiteral("Out of memory"));
}

// A refused change of folder or drive, from the error code that the system gave
// (errno on POSIX, GetLastError() on Windows).
class InOutError : public Error {
public:
    explicit InOutError(int err);
    const char* kind() const noexcept override { return "InOutError"; }
};

// An error's message as the error display shows it: message() for the platform's
// own errors, what() read in the locale's encoding for any other.
QString messageOf(const std::exception& error);

// The input/output error text for a system error code: the four codes that have
// words ("File not found", "Invalid filename", "Too many open files", "File
// access denied"); anything else is "I/O error <code>".
QString inOutErrorText(int err);

// Which of those four a system error code is (2, 3, 4, 5), or 0 for none. The
// Windows codes are those numbers themselves; POSIX maps its errno values.
int inOutErrorCode(int err);

} // namespace platform
