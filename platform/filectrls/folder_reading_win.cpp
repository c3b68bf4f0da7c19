#include "platform/filectrls/folder_reading.h"

#include "platform/base/path_syntax.h"
#include "platform/filectrls/file_mask.h"
#include "platform/filectrls/name_order.h"
#include "platform/system/critical_errors_win.h"

#include <algorithm>
#include <windows.h>

namespace platform {

FolderEntries readFolder(const QString& folder, const FileMask& mask) {
    FolderEntries found;
    const std::wstring pattern = joinPath(folder, QStringLiteral("*")).toStdWString();
    const CriticalErrorsOff quiet;
    WIN32_FIND_DATAW data;
    // The basic information only (no short names), fetched in large batches.
    HANDLE search = ::FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &data,
                                       FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (search == INVALID_HANDLE_VALUE) return found;
    do {
        if (data.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) continue;
        QString name = QString::fromWCharArray(data.cFileName);
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            if (name != u"." && name != u"..") found.folders.push_back(std::move(name));
        } else if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DEVICE) && mask.matches(name)) {
            found.files.push_back(std::move(name));
        }
    } while (::FindNextFileW(search, &data));
    ::FindClose(search);
    sortNames(found.files);
    sortNames(found.folders);
    return found;
}

// The folder cannot be renamed or removed while its handle is open
// (folder_handle_win.cpp), so its path names what was opened.
FolderEntries readFolder(const FolderHandle& folder, const FileMask& mask) {
    return readFolder(folder.path(), mask);
}

} // namespace platform
