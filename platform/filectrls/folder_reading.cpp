/*
 * Lists a folder in one pass over its entries, splitting them into subfolders and files that match
 * a mask, then sorts both lists. readFolder() classifies an entry with kindOf() before converting
 * its name, so rejected kinds cost no conversion. matchingFiles() and subfolders() each run that
 * whole read and keep one half of it. sortNames() folds each name once into a key instead of
 * folding again at every comparison.
 */
#include "platform/filectrls/folder_reading.h"

#include "platform/filectrls/file_mask.h"
#include "platform/native_path.h"

#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <string>
#include <sys/stat.h>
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
        // The name is resolved against the open folder, not the working directory. A broken link,
        // or an entry deleted since it was listed, fails here and is left out.
        if (::fstatat(folderFd, entry.d_name, &st, 0) != 0) return EntryKind::Other;
        if (S_ISREG(st.st_mode)) return EntryKind::File;
        return S_ISDIR(st.st_mode) ? EntryKind::Folder : EntryKind::Other;
    }
    default:
        return EntryKind::Other;
    }
}

// One value per UTF-16 unit, as QString::compare(Qt::CaseInsensitive) folds
// them: the low half of a surrogate pair stands for the whole folded code
// point. Comparing two keys in order compares the names as it does.
std::u32string sortKey(const QString& name) {
    std::u32string key(size_t(name.size()), U'\0');
    const char16_t* units = reinterpret_cast<const char16_t*>(name.utf16());
    char16_t previous = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t unit = units[i];
        char32_t c = unit;
        if (c < 0x80) {
            if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
        } else {
            // U+10400 is stored as D801 DC00: the first slot keeps D801 and the second gets
            // U+10428, the folded code point. previous must therefore hold the raw unit, not the
            // folded value.
            if (QChar::isLowSurrogate(c) && QChar::isHighSurrogate(previous))
                c = QChar::surrogateToUcs4(previous, unit);
            c = QChar::toCaseFolded(c);
        }
        key[size_t(i)] = c;
        previous = unit;
    }
    return key;
}

} // namespace

FolderEntries readFolder(const QString& folder, const FileMask& mask) {
    FolderEntries found;
    DIR* dir = ::opendir(toNativePath(folder).constData());
    if (!dir) return found;
    // The descriptor belongs to dir and is closed by closedir(), so it must not be closed
    // separately.
    const int fd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        if (entry->d_name[0] == '.') continue; // hidden, "." and ".."
        const EntryKind kind = kindOf(fd, *entry);
        if (kind == EntryKind::Other || (kind == EntryKind::File && mask.matchesNothing()))
            continue;
        // The array borrows the entry's own buffer, which the next readdir() may overwrite, so
        // bytes must not be kept beyond this pass of the loop.
        const QByteArray bytes =
            QByteArray::fromRawData(entry->d_name, qsizetype(std::strlen(entry->d_name)));
        QString name = fromNativePath(bytes);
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

QStringList matchingFiles(const QString& folder, const FileMask& mask) {
    return readFolder(folder, mask).files;
}

QStringList subfolders(const QString& folder) {
    return readFolder(folder, FileMask(QString())).folders;
}

void sortNames(QStringList& names) {
    struct Keyed {
        std::u32string key;
        QString name;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(size_t(names.size()));
    for (QString& name : names) {
        // The key has to be computed before the name is moved out. The list's elements are then
        // spent until the last loop refills them in order.
        std::u32string key = sortKey(name);
        keyed.push_back({std::move(key), std::move(name)});
    }
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        const int c = a.key.compare(b.key);
        // "a" and "A" have equal keys, so the plain comparison decides and puts "A" first,
        // whatever order the names arrived in.
        return c != 0 ? c < 0 : a.name < b.name;
    });
    for (qsizetype i = 0; i < names.size(); ++i)
        names[i] = std::move(keyed[size_t(i)].name);
}

QString joinPath(const QString& folder, const QString& name) {
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

} // namespace platform
