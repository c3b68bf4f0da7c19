// Mounted volumes as drive rows: which volumes become drives, of which type,
// with which text, and which row a folder belongs to.

#include "platform/filectrls/mounted_volumes.h"
#include "platform/filectrls/volumes.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

using platform::DriveRow;
using platform::DriveType;
using platform::VolumeFacts;

// The values follow the field order of VolumeFacts, so a change of that order must be made here
// too. By default a volume has no label and is neither a block device nor removable.
VolumeFacts volume(const char* mount, const char* fs, const char* device, const char* label = "",
                   bool block = false, bool removable = false) {
    return {QString::fromUtf8(mount),
            QString::fromUtf8(fs),
            QString::fromUtf8(device),
            QString::fromUtf8(label),
            block,
            removable};
}

TEST(DriveRows, MapEachVolumeOntoItsDriveType) {
    // Pairs that differ in one fact show which fact decides. The stick under /mnt is Removable by
    // its flag, the camera under /media by its place. The first disc has the removable flag too,
    // yet its file system makes it a CD. An overlay is listed at "/" but not under
    // /var/lib/docker. The tmpfs on /run is left out while /runaway is listed, so whole path parts
    // are compared, not leading characters. Where listed is false, type and text are not looked
    // at.
    const struct {
        VolumeFacts facts;
        bool listed;
        DriveType type;
        const char* text;
    } cases[] = {
        {volume("/", "overlay", "overlay"), true, DriveType::Fixed, "/ []"},
        {volume("/", "ext4", "/dev/vda", "system", true), true, DriveType::Fixed, "/ [system]"},
        {volume("/home", "ext4", "/dev/sda2", "", true), true, DriveType::Fixed, "/home []"},
        {volume("/mnt/stick", "vfat", "/dev/sdb1", "STICK", true, true), true, DriveType::Removable,
         "/mnt/stick"},
        {volume("/media/cam", "vfat", "/dev/sdc1", "CAM", true), true, DriveType::Removable,
         "/media/cam"},
        {volume("/run/media/u/x", "exfat", "/dev/sdd1", "X", true), true, DriveType::Removable,
         "/run/media/u/x"},
        {volume("/net/share", "nfs4", "server:/export", "ignored"), true, DriveType::Network,
         "/net/share server:/export"},
        {volume("/mnt/win", "cifs", "//pc/photos"), true, DriveType::Network,
         "/mnt/win //pc/photos"},
        {volume("/mnt/remote", "fuse.sshfs", "me@host:"), true, DriveType::Network,
         "/mnt/remote me@host:"},
        {volume("/mnt/cd", "iso9660", "/dev/sr0", "DISC 1", true, true), true, DriveType::CD,
         "/mnt/cd [DISC 1]"},
        {volume("/mnt/dvd", "udf", "/dev/sr1", "", true), true, DriveType::CD, "/mnt/dvd []"},
        {volume("/tmp", "tmpfs", "tmpfs"), true, DriveType::RamDisk, "/tmp []"},
        {volume("/mnt/ram", "ramfs", "none", "r"), true, DriveType::RamDisk, "/mnt/ram [r]"},
        {volume("/run", "tmpfs", "tmpfs"), false, {}, ""},
        {volume("/run/user/1000", "tmpfs", "tmpfs"), false, {}, ""},
        {volume("/dev/shm", "tmpfs", "tmpfs"), false, {}, ""},
        {volume("/sys/fs/cgroup", "tmpfs", "tmpfs"), false, {}, ""},
        {volume("/proc", "proc", "proc"), false, {}, ""},
        {volume("/sys", "sysfs", "sysfs"), false, {}, ""},
        {volume("/sys/fs/cgroup/cpu", "cgroup", "cgroup"), false, {}, ""},
        {volume("/snap/core/1", "squashfs", "/dev/loop0", "", true), true, DriveType::Fixed,
         "/snap/core/1 []"},
        {volume("/var/lib/docker/x", "overlay", "overlay"), false, {}, ""},
        {volume("/runaway", "tmpfs", "tmpfs"), true, DriveType::RamDisk, "/runaway []"},
    };
    for (const auto& c : cases) {
        // Each volume is passed alone, but a root row is there even when no root was given. The
        // row is therefore looked up by its mount path instead of being taken as the first.
        const std::vector<DriveRow> rows = platform::driveRows({c.facts});
        const auto it = std::find_if(rows.begin(), rows.end(), [&](const DriveRow& r) {
            return r.mountPath == c.facts.mountPath;
        });
        SCOPED_TRACE(c.facts.mountPath.toStdString());
        // A mismatch ends the test here, so past the next line the iterator points to a real row
        // and may be used.
        ASSERT_EQ(it != rows.end(), c.listed);
        if (!c.listed) continue;
        EXPECT_EQ(it->type, c.type);
        EXPECT_EQ(it->text.toStdString(), c.text);
    }
}

TEST(DriveRows, SortedByMountPathWithRootAlwaysThere) {
    // No root is among these volumes and they are out of order. The result gains "/", loses /proc
    // and is sorted by path.
    const std::vector<DriveRow> rows = platform::driveRows({
        volume("/tmp", "tmpfs", "tmpfs"),
        volume("/home", "ext4", "/dev/sda2", "", true),
        volume("/proc", "proc", "proc"),
        volume("/data", "ext4", "/dev/sda3", "", true),
    });
    std::vector<std::string> paths;
    for (const DriveRow& r : rows)
        paths.push_back(r.mountPath.toStdString());
    EXPECT_EQ(paths, (std::vector<std::string>{"/", "/data", "/home", "/tmp"}));
}

TEST(DriveRows, FolderBelongsToTheLongestMountPrefix) {
    // The rows for cam and camera share their leading characters, which a plain text comparison
    // would confuse.
    const std::vector<DriveRow> rows = platform::driveRows({
        volume("/", "ext4", "/dev/vda", "", true),
        volume("/media/cam", "vfat", "/dev/sdc1", "", true),
        volume("/media/camera", "vfat", "/dev/sdd1", "", true),
    });
    // "/media/cam/DCIM/100" lies under both "/" and "/media/cam", and the longer one wins.
    // "/media/cam2" starts with the same characters as "/media/cam" but no slash follows them, so
    // it falls back to "/".
    const struct {
        const char* folder;
        const char* drive;
    } cases[] = {
        {"/", "/"},
        {"/media", "/"},
        {"/media/cam", "/media/cam"},
        {"/media/cam/DCIM/100", "/media/cam"},
        {"/media/camera/x", "/media/camera"},
        {"/media/cam2", "/"},
    };
    for (const auto& c : cases) {
        const int row = platform::driveRowOf(rows, QString::fromUtf8(c.folder));
        // Must stop before the lookup below: a negative row would turn into a huge index.
        ASSERT_GE(row, 0) << c.folder;
        EXPECT_EQ(rows[row].mountPath.toStdString(), c.drive) << c.folder;
    }
}

TEST(MountedVolumes, TheRealMountTableGivesARootDriveAndOneForTheWorkingFolder) {
    // Runs on the machine's own mounts, so it checks only what holds whatever is mounted.
    const std::vector<DriveRow> rows = platform::driveRows(platform::mountedVolumeFacts());
    ASSERT_FALSE(rows.empty());
    // The root comes first because its path sorts before each longer one that starts with a slash.
    EXPECT_EQ(rows.front().mountPath.toStdString(), "/");
    EXPECT_EQ(rows.front().type, DriveType::Fixed);
    // With a root row present, any absolute folder has at least that one to belong to.
    EXPECT_GE(platform::driveRowOf(rows, QDir::currentPath()), 0);
}

} // namespace
