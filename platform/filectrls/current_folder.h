#pragma once
// The process's current folder, the one place where the file-system controls
// meet the operating system's notion of it.

#include <QString>

namespace platform {

// The current folder as the system reports it (links resolved).
QString currentFolder();

// Makes folder the process's current folder. A refusal throws InOutError with
// the system's error code; the current folder is then unchanged.
void changeCurrentFolder(const QString& folder);

} // namespace platform
