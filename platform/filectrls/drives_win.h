#pragma once
// The row of one logical drive, from what the system said of it: a pure
// function, so that drive types this machine lacks can be checked.

#include "platform/filectrls/volumes.h"

#include <functional>
#include <optional>

namespace platform {

struct DriveReport {
    char16_t letter = u'C'; // 'A'..'Z'
    unsigned type = 0;      // GetDriveTypeW's answer (DRIVE_FIXED, ...)
};

// No row for an unknown type or a drive without a root folder. label and
// remoteName are asked only for the rows that show them: label for fixed, CD
// and RAM drives, remoteName for network drives. Neither is asked of a
// removable drive, nor a network drive's label, which could wait on a server:
// a network drive whose remote name cannot be had shows empty brackets.
std::optional<DriveRow> driveRowFor(const DriveReport& drive, const std::function<QString()>& label,
                                    const std::function<std::optional<QString>()>& remoteName);

} // namespace platform
