#include "platform/graphics/picture_file.h"

#include "platform/base/errors.h"
#include "platform/base/native_path.h"
#include "platform/base/path_syntax.h"
#include "platform/graphics/file_reads_win.h"
#include "platform/system/critical_errors_win.h"
#include "platform/system/folder_handle.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace platform {

namespace {

HANDLE handleOf(int fd) {
    return reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
}

} // namespace

PictureFile::PictureFile(const QString& path) : path_(path) {
    const auto refused = [&] {
        return FileOpenError(QStringLiteral("Cannot open file %1").arg(displayPath(path)));
    };
    HANDLE file;
    {
        const CriticalErrorsOff quiet;
        // Others may read the file meanwhile, but not write it: a file that a
        // program holds open for writing is refused (a sharing violation),
        // and no program can open it for writing, or delete it, until the
        // load has closed it. A folder cannot be opened this way at all.
        file = ::CreateFileW(path.toStdWString().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    if (file == INVALID_HANDLE_VALUE) throw refused();
    // Only a disk file: a device ("CON", "COM1", "NUL") or a pipe could wait
    // for ever or never end.
    LARGE_INTEGER size;
    if (::GetFileType(file) != FILE_TYPE_DISK || !::GetFileSizeEx(file, &size)) {
        ::CloseHandle(file);
        throw refused();
    }
    // Held as a C runtime descriptor, which owns the handle from now on.
    fd_ = ::_open_osfhandle(reinterpret_cast<intptr_t>(file), _O_RDONLY | _O_BINARY);
    if (fd_ < 0) {
        ::CloseHandle(file);
        throw refused();
    }
    size_ = size.QuadPart;
}

// The folder cannot be renamed or removed while its handle is open
// (folder_handle_win.cpp): the path leads to the file that was listed.
PictureFile::PictureFile(const FolderHandle& folder, const QString& name)
    : PictureFile(joinPath(folder.path(), name)) {}

PictureFile::~PictureFile() {
    ::_close(fd_);
}

std::int64_t PictureFile::readSome(std::int64_t offset, char* out, std::int64_t count) const {
    return readHandleAt(handleOf(fd_), out, count, offset);
}

} // namespace platform
