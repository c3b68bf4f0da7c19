#pragma once
// The drive box's rows: mounted volumes mapped onto the classic drive types.
// The mapping is a pure function over facts gathered elsewhere, so that it can
// be checked against volumes that this machine does not have.

#include <QString>
#include <vector>

namespace platform {

enum class DriveType { Removable, Fixed, Network, CD, RamDisk };

// What the system tells about one mounted volume.
struct VolumeFacts {
    QString mountPath;  // "/", "/media/usb" (a held path, native_path.h)
    QString fileSystem; // "ext4", "nfs4", "tmpfs"
    QString device;     // "/dev/sda1", "server:/export", "tmpfs"
    QString label;      // the volume's name, empty when it has none
    bool blockDevice = false;
    bool removableFlag = false; // /sys/block/<dev>/removable is 1
};

struct DriveRow {
    QString mountPath;
    DriveType type = DriveType::Fixed;
    QString text; // what the row shows
};

// One row per volume that maps onto a drive type, sorted by mount path. "/" is
// always a fixed drive, whatever its file system.
std::vector<DriveRow> driveRows(const std::vector<VolumeFacts>& volumes);

// The row whose mount path is the longest prefix of folder, or -1.
int driveRowOf(const std::vector<DriveRow>& rows, const QString& folder);

} // namespace platform
