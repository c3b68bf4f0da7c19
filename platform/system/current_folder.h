#pragma once
// The process's current folder, the one place where the file-system controls
// meet the operating system's notion of it.

#include <QString>

namespace platform {

// The current folder as the system reports it (links resolved). Throws
// InOutError when the system cannot give it (the folder was removed).
QString currentFolder();

// The folder that the file-system controls start on: the current folder, or,
// when it no longer exists, the home folder, else "/"; made the current folder.
// Never throws.
QString startFolder();

// Makes folder the process's current folder. A refusal throws InOutError with
// the system's error code; the current folder is then unchanged.
void changeCurrentFolder(const QString& folder);

} // namespace platform
