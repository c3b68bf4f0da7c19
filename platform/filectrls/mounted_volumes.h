#pragma once
// The volumes that the system has mounted, as facts for driveRows().

#include "platform/filectrls/volumes.h"

class QByteArray;

namespace platform {

// From the mount table (/proc/self/mountinfo), sysfs and udev's label links:
// never an access to a mounted volume, so a hung network mount or a drive
// without a medium costs nothing until the user chooses it.
std::vector<VolumeFacts> mountedVolumeFacts();

// The same for a mount table in the mountinfo format.
std::vector<VolumeFacts> volumeFactsOf(const QByteArray& mountInfo);

} // namespace platform
