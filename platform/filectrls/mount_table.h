#pragma once
// The kernel's mount table (the mountinfo format), read as text: nothing in it
// costs an access to a mounted volume, so a hung or absent one cannot block.

#include <QByteArray>
#include <QString>
#include <vector>

namespace platform {

struct MountEntry {
    QString mountPath;        // where it is mounted, as held paths (native_path.h)
    QString fileSystem;       // "ext4", "nfs4", "fuse.sshfs"
    QString source;           // "/dev/sda1", "server:/export", "tmpfs"
    unsigned deviceMajor = 0; // the st_dev of files on it; 0 for anonymous devices
    unsigned deviceMinor = 0;
};

// A device number as the kernel writes it ("8:17"), in mountinfo and sysfs.
bool parseDeviceNumber(const QByteArray& text, unsigned& major, unsigned& minor);

// The entries of a mountinfo text, in its order (later mounts over the same
// path last). Lines that do not have the format are skipped.
std::vector<MountEntry> parseMountInfo(const QByteArray& text);

} // namespace platform
