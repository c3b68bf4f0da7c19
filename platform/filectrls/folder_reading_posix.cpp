#include "platform/filectrls/folder_reading.h"

#include "platform/filectrls/name_order.h"

#include "platform/base/errors.h"
#include "platform/base/native_path.h"
#include "platform/filectrls/file_mask.h"
#include "platform/system/folder_handle.h"

#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

enum class EntryKind { File, Folder, Other };

// The directory entry's own type where it tells; a stat (following links) only
// for links and file systems that leave the type unknown.
EntryKind kindOf(int folderFd, const dirent& entry) {
    switch (entry.d_type) {
    case DT_REG:
        return EntryKind::File;
    case DT_DIR:
        return EntryKind::Folder;
    case DT_LNK:
    case DT_UNKNOWN: {
        struct stat st;
        if (::fstatat(folderFd, entry.d_name, &st, 0) != 0) return EntryKind::Other;
        if (S_ISREG(st.st_mode)) return EntryKind::File;
        return S_ISDIR(st.st_mode) ? EntryKind::Folder : EntryKind::Other;
    }
    default:
        return EntryKind::Other;
    }
}

// The name for an entry's bytes; most names are ASCII, which needs no check.
QString nameOf(const char* bytes) {
    const size_t length = std::strlen(bytes);
    unsigned char any = 0;
    for (size_t i = 0; i < length; ++i)
        any |= static_cast<unsigned char>(bytes[i]);
    if (any < 0x80) return QString::fromLatin1(bytes, qsizetype(length));
    return fromNativePath(QByteArray::fromRawData(bytes, qsizetype(length)));
}

} // namespace

FolderEntries readFolder(const FolderHandle& folder, const FileMask& mask) {
    FolderEntries found;
    // A descriptor of its own: the listing's position is not the handle's.
    const int listed = ::openat(int(folder.native()), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listed < 0) return found;
    DIR* dir = ::fdopendir(listed);
    if (!dir) {
        ::close(listed);
        return found;
    }
    const int fd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        if (entry->d_name[0] == '.') continue; // hidden, "." and ".."
        const EntryKind kind = kindOf(fd, *entry);
        if (kind == EntryKind::Other || (kind == EntryKind::File && mask.matchesNothing()))
            continue;
        QString name = nameOf(entry->d_name);
        if (kind == EntryKind::Folder)
            found.folders.push_back(std::move(name));
        else if (mask.matches(name))
            found.files.push_back(std::move(name));
    }
    ::closedir(dir);
    sortNames(found.files);
    sortNames(found.folders);
    return found;
}

FolderEntries readFolder(const QString& folder, const FileMask& mask) {
    try {
        return readFolder(*openFolder(folder), mask);
    } catch (const InOutError&) {
        return {};
    }
}

} // namespace platform
