#pragma once
// The kernel's mount table (the mountinfo format), read as text: nothing in it
// costs an access to a mounted volume, so a hung or absent one cannot block.
// It is read in bytes, one pass, without a string made per line: a table of
// tens of thousands of mounts is mostly plumbing that no one is shown.

#include <QByteArray>
#include <QByteArrayView>
#include <string>

namespace platform {

// One line of the table. The views hold until the next line is read.
struct MountLine {
    QByteArrayView root;       // the folder of the file system mounted: "/" or "/sub"
    QByteArrayView mountPath;  // "/media/u/stick", escapes undone
    QByteArrayView fileSystem; // "ext4", "nfs4", "fuse.sshfs"
    QByteArrayView source;     // "/dev/sda1", "server:/export", "tmpfs"
    QByteArrayView options;    // the mount's and then the file system's: "rw,relatime,rw"
    unsigned deviceMajor = 0;  // the st_dev of files on it; 0 for anonymous devices
    unsigned deviceMinor = 0;
};

// A field with the escapes of the mount tables undone (\040 for a space).
QByteArray unescapedMountField(QByteArrayView raw);

// A device number as the kernel writes it ("8:17"), in mountinfo and sysfs.
bool parseDeviceNumber(QByteArrayView text, unsigned& major, unsigned& minor);

// The lines of a mountinfo text, in its order (later mounts over the same path
// last). Lines that do not have the format are skipped.
class MountTableLines {
public:
    explicit MountTableLines(QByteArrayView text) : text_(text) {}
    // Reads the next line; false at the end.
    bool next();
    const MountLine& line() const { return line_; }

private:
    QByteArrayView field(QByteArrayView raw, std::string& buffer);

    QByteArrayView text_;
    qsizetype at_ = 0;
    MountLine line_;
    // Where a field with escapes is written undone; kept from line to line.
    std::string root_, mountPath_, fileSystem_, source_, options_;
};

} // namespace platform
