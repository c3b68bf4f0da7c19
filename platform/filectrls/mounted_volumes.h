#pragma once
// The volumes that the system has mounted, as facts for driveRows().

#include "platform/filectrls/volumes.h"

namespace platform {

// Read from the mount table (QStorageInfo) and sysfs; touches no medium.
std::vector<VolumeFacts> mountedVolumeFacts();

} // namespace platform
