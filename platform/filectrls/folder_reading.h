#pragma once
// Reading a folder for the file-system controls: hidden entries (a leading ".")
// and system entries (anything that is neither a regular file nor a folder
// after following links: devices, FIFOs, sockets, broken links) are left out;
// names are held as fromNativePath() gives them and come in one
// case-insensitive order.

#include "platform/system/folder_handle.h"

#include <QStringList>

namespace platform {

class FileMask;
class FolderHandle;

struct FolderEntries {
    QStringList files;   // regular files whose names match the mask
    QStringList folders; // folders, without "." and ".."
};

// A folder opened and read: the handle that its files are read relative to.
struct FolderListing {
    Folder folder;
    FolderEntries entries;
};

// Both lists of folder from one pass over its entries, links followed relative
// to it. A folder that cannot be read gives none. Can hang on a file system.
FolderEntries readFolder(const FolderHandle& folder, const FileMask& mask);
// As readFolder, for the folder at a full path.
FolderEntries readFolder(const QString& folder, const FileMask& mask);

} // namespace platform
