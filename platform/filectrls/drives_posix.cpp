/*
 * Builds the drive box's rows from the facts about the mounted volumes.
 */
#include "platform/filectrls/drives.h"

#include "platform/filectrls/mounted_volumes.h"

namespace platform {

std::vector<DriveRow> systemDriveRows() {
    return driveRows(mountedVolumeFacts());
}

} // namespace platform
