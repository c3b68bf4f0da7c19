#include "platform/system/folder_handle.h"

#include "platform/base/errors.h"
#include "platform/base/path_syntax.h"
#include "platform/system/critical_errors_win.h"
#include "platform/system/current_folder.h"

#include <windows.h>

namespace platform {

namespace {

// Held without FILE_SHARE_DELETE: while a folder is open here it cannot be
// renamed or removed (as the current folder cannot), so its path goes on
// naming the folder that was listed, and reading by the path is reading it.
HANDLE openDirectory(const QString& path) {
    const CriticalErrorsOff quiet;
    return ::CreateFileW(path.toStdWString().c_str(), FILE_LIST_DIRECTORY,
                         FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                         FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

std::intptr_t nativeOf(HANDLE handle) {
    return reinterpret_cast<std::intptr_t>(handle);
}

// The full path that the system makes of path: a drive alone ("D:") is the
// folder that the system keeps for that drive.
QString fullPath(const QString& path) {
    const std::wstring given = path.toStdWString();
    std::wstring full(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetFullPathNameW(given.c_str(), DWORD(full.size()), full.data(), nullptr);
        if (length == 0) return path;
        if (length < full.size()) return QString::fromWCharArray(full.data(), length);
        full.resize(length); // too small: length counts the terminator
    }
}

std::unique_ptr<FolderHandle> opened(const QString& given) {
    const QString path = fullPath(given);
    const HANDLE handle = openDirectory(path);
    if (handle == INVALID_HANDLE_VALUE) throw InOutError(int(::GetLastError()));
    return std::make_unique<FolderHandle>(nativeOf(handle), path);
}

} // namespace

FolderHandle::FolderHandle(std::intptr_t native, QString path)
    : native_(native), path_(std::move(path)) {}

FolderHandle::~FolderHandle() {
    if (native_ != nativeOf(INVALID_HANDLE_VALUE)) ::CloseHandle(reinterpret_cast<HANDLE>(native_));
}

std::unique_ptr<FolderHandle> openFolder(const QString& folder) {
    return opened(folder);
}

std::unique_ptr<FolderHandle> openSubfolder(const FolderHandle& parent, const QString& name) {
    return opened(joinPath(parent.path(), name));
}

void enterFolder(FolderHandle& folder) {
    changeCurrentFolder(folder.path());
    folder.path_ = currentFolder();
}

std::unique_ptr<FolderHandle> openStartFolder() {
    const QString folder = startFolder();
    return std::make_unique<FolderHandle>(nativeOf(openDirectory(folder)), folder);
}

} // namespace platform
