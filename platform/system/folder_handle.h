#pragma once
// An open folder. What was listed in a folder is read relative to it, so a
// folder renamed or replaced after it was listed never serves another folder's
// file, and a folder deeper than the system's path limit still opens.
//
// The system-specific part is small: folder_handle_posix.cpp holds a
// descriptor; a Windows version holds a directory handle (CreateFileW with
// FILE_FLAG_BACKUP_SEMANTICS) behind the same functions. Opening, entering and
// reading can hang on a file system: they belong on the worker (worker.h).

#include <QString>
#include <cstdint>
#include <memory>

namespace platform {

class FolderHandle {
public:
    // Takes over native (the system's handle; -1 for none) for the folder at path.
    FolderHandle(std::intptr_t native, QString path);
    ~FolderHandle();
    FolderHandle(const FolderHandle&) = delete;
    FolderHandle& operator=(const FolderHandle&) = delete;

    // The folder's full path: as given, or as the system reported it when the
    // folder was entered.
    const QString& path() const { return path_; }
    // A descriptor on POSIX, a HANDLE on Windows; -1 when the folder could not
    // be opened (nothing is read from it then).
    std::intptr_t native() const { return native_; }

private:
    friend void enterFolder(FolderHandle& folder);

    std::intptr_t native_;
    QString path_;
};

using Folder = std::shared_ptr<const FolderHandle>;

// A file of an open folder, by its name there.
struct FolderFile {
    Folder folder;
    QString name;
};

// Opens folder (a full path), or the subfolder name of parent, without
// entering it. Throws InOutError with the system's error code.
std::unique_ptr<FolderHandle> openFolder(const QString& folder);
std::unique_ptr<FolderHandle> openSubfolder(const FolderHandle& parent, const QString& name);
// Makes folder the process's current folder, and its path the current folder
// as the system then reports it. Throws InOutError with the system's error
// code, the current folder unchanged.
void enterFolder(FolderHandle& folder);
// The folder that the file-system controls start on (current_folder.h's
// startFolder()), which is the current folder, opened. Never throws: a folder
// that cannot be opened lists nothing.
std::unique_ptr<FolderHandle> openStartFolder();

} // namespace platform
