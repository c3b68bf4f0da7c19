#pragma once
// The drive box's rows as this system has them: mounted volumes on POSIX, the
// logical drives on Windows. Nothing here touches a removable or network
// drive, so a drive without a medium or a hung server costs nothing.

#include "platform/filectrls/volumes.h"

#include <vector>

namespace platform {

std::vector<DriveRow> systemDriveRows();

} // namespace platform
