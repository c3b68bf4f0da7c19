#pragma once
// The drive box's rows: mounted volumes mapped onto the classic drive types.
// Which mounts a desktop lists is one table of kinds (volumes.cpp); the
// mapping is a pure function over facts gathered elsewhere, so that it can be
// checked against volumes that this machine does not have.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <vector>

namespace platform {

enum class DriveType { Removable, Fixed, Network, CD, RamDisk };

// One mount as the mount table has it, in its bytes (escapes undone), so that
// tables of tens of thousands of mounts are sorted out without a string made.
struct MountFacts {
    QByteArrayView mountPath;  // "/media/u/stick"
    QByteArrayView root = "/"; // the folder of its file system mounted there
    QByteArrayView fileSystem; // "ext4", "nfs4", "tmpfs"
    QByteArrayView source;     // "/dev/sda1", "server:/export"
    QByteArrayView options;    // mount and file-system options: "rw,x-gvfs-show"
};

// Where the user's own mounts are: their home folder and login name.
struct UserPlaces {
    QByteArray home; // "/home/u", no trailing separator
    QByteArray user; // "u", for /run/media/u
};

// Whether a desktop lists the mount as a drive (the root always).
bool listedAsDrive(const MountFacts& mount, const UserPlaces& user);

// What the system tells about one listed volume.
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

// One row per volume, sorted by mount path, a path mounted over twice shown as
// its last mount; "/" is always a fixed drive, whatever its file system, and
// is there when no volume has it.
std::vector<DriveRow> driveRows(const std::vector<VolumeFacts>& volumes);

// The row whose mount path is the longest prefix of folder, or -1.
int driveRowOf(const std::vector<DriveRow>& rows, const QString& folder);

} // namespace platform
