#include "platform/filectrls/folder_reading.h"

#include "platform/filectrls/case_fold.h"

#include "platform/base/errors.h"
#include "platform/base/native_path.h"
#include "platform/filectrls/file_mask.h"
#include "platform/system/folder_handle.h"

#include <QtEndian>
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

// Sorts names by keys that compare as QString::compare(Qt::CaseInsensitive)
// compares the names: one value per UTF-16 unit, each unit folded, and the
// low half of a surrogate pair standing for its whole folded code point.
// Unit is char16_t when no name holds a surrogate (every fold of a BMP
// character stays in the BMP), else char32_t. All keys share one buffer, so a
// large folder costs no allocation per name, and are stored big-endian, so
// that memcmp orders them as their values; false when Unit is too narrow.
template <class Unit> bool sortByFoldedKeys(QStringList& names) {
    struct Ref {
        qsizetype start, length, index;
    };
    std::vector<Unit> keys;
    std::vector<Ref> refs;
    refs.reserve(size_t(names.size()));
    qsizetype total = 0;
    for (const QString& name : names)
        total += name.size();
    keys.reserve(size_t(total));
    for (qsizetype n = 0; n < names.size(); ++n) {
        const QString& name = names[n];
        const char16_t* units = reinterpret_cast<const char16_t*>(name.utf16());
        refs.push_back({qsizetype(keys.size()), name.size(), n});
        char16_t previous = 0;
        for (qsizetype i = 0; i < name.size(); ++i) {
            char32_t c = units[i];
            if (QChar::isLowSurrogate(c) && QChar::isHighSurrogate(previous))
                c = QChar::surrogateToUcs4(previous, units[i]);
            previous = units[i];
            c = caseFolded(c);
            if (sizeof(Unit) == sizeof(char16_t) && c > 0xFFFF) return false;
            keys.push_back(qToBigEndian(Unit(c)));
        }
    }
    const Unit* base = keys.data();
    std::sort(refs.begin(), refs.end(), [&](const Ref& a, const Ref& b) {
        const int c = std::memcmp(base + a.start, base + b.start,
                                  size_t(std::min(a.length, b.length)) * sizeof(Unit));
        if (c != 0) return c < 0;
        if (a.length != b.length) return a.length < b.length;
        return names[a.index] < names[b.index];
    });
    QStringList sorted;
    sorted.reserve(names.size());
    for (const Ref& ref : refs)
        sorted.push_back(std::move(names[ref.index]));
    names = std::move(sorted);
    return true;
}

bool holdsSurrogate(const QStringList& names) {
    for (const QString& name : names)
        for (const QChar c : name)
            if (c.isSurrogate()) return true;
    return false;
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

void sortNames(QStringList& names) {
    if (holdsSurrogate(names) || !sortByFoldedKeys<char16_t>(names))
        sortByFoldedKeys<char32_t>(names);
}

QString joinPath(const QString& folder, const QString& name) {
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

} // namespace platform
