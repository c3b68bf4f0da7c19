#pragma once
// The volumes that the system has mounted, as facts for driveRows().

#include "platform/filectrls/volumes.h"

#include <QByteArray>
#include <QByteArrayView>

namespace platform {

// Where the facts beside the mount table are read: folders that the kernel
// and udev fill, never a path that a mount table names (a source such as
// "/dev/../mnt/hung/x" would lead into a mounted volume); and the tables that
// keep the options the kernel is not given (x-gvfs-show, x-gvfs-hide): the
// system's, and the one mount(8) writes for the mounts it made.
struct FactSources {
    QByteArray blockByName = "/sys/class/block";  // NAME/dev: "8:1"; NAME/dm/name
    QByteArray blockByNumber = "/sys/dev/block";  // M:m/removable
    QByteArray labelLinks = "/dev/disk/by-label"; // LABEL -> ../../NAME
    QByteArray fileSystemTable = "/etc/fstab";    // SOURCE MOUNT-POINT TYPE OPTIONS ...
    QByteArray mountOptions = "/run/mount/utab";  // SRC=... TARGET=MOUNT-POINT ... OPTS=...
};

// The volumes that a desktop lists (listedAsDrive()), from the mount table
// (/proc/self/mountinfo), sysfs and udev's label links: never an access to a
// mounted volume, so a hung network mount or a drive without a medium costs
// nothing until the user chooses it.
std::vector<VolumeFacts> mountedVolumeFacts();

// The same for a mount table in the mountinfo format.
std::vector<VolumeFacts> volumeFactsOf(QByteArrayView mountInfo, const UserPlaces& user,
                                       const FactSources& sources = {});

// The home folder and login name of the user the program runs as.
UserPlaces thisUsersPlaces();

} // namespace platform
