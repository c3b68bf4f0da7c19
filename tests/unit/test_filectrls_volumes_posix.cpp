// Mounted volumes as drive rows: the mount table as read, which volumes become
// drives, of which type, with which text, and which row a folder belongs to.

#include "platform/base/native_path.h"
#include "platform/filectrls/mount_table.h"
#include "platform/filectrls/mounted_volumes.h"
#include "platform/filectrls/volumes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <future>
#include <optional>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>

namespace {

using platform::DriveRow;
using platform::DriveType;
using platform::VolumeFacts;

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
        const std::vector<DriveRow> rows = platform::driveRows({c.facts});
        const auto it = std::find_if(rows.begin(), rows.end(), [&](const DriveRow& r) {
            return r.mountPath == c.facts.mountPath;
        });
        SCOPED_TRACE(c.facts.mountPath.toStdString());
        ASSERT_EQ(it != rows.end(), c.listed);
        if (!c.listed) continue;
        EXPECT_EQ(it->type, c.type);
        EXPECT_EQ(it->text.toStdString(), c.text);
    }
}

TEST(DriveRows, SortedByMountPathWithRootAlwaysThere) {
    const std::vector<DriveRow> rows = platform::driveRows({
        volume("/tmp", "tmpfs", "tmpfs"),
        volume("/home", "ext4", "/dev/sda2", "", true),
        volume("/proc", "proc", "proc"),
        volume("/data", "ext4", "/dev/sda3", "", true),
    });
    std::vector<std::string> paths;
    paths.reserve(rows.size());
    for (const DriveRow& r : rows)
        paths.push_back(r.mountPath.toStdString());
    EXPECT_EQ(paths, (std::vector<std::string>{"/", "/data", "/home", "/tmp"}));
}

TEST(DriveRows, FolderBelongsToTheLongestMountPrefix) {
    const std::vector<DriveRow> rows = platform::driveRows({
        volume("/", "ext4", "/dev/vda", "", true),
        volume("/media/cam", "vfat", "/dev/sdc1", "", true),
        volume("/media/camera", "vfat", "/dev/sdd1", "", true),
    });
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
        ASSERT_GE(row, 0) << c.folder;
        EXPECT_EQ(rows[row].mountPath.toStdString(), c.drive) << c.folder;
    }
}

TEST(MountTable, ReadsEachLineAsTheKernelWritesIt) {
    const struct {
        const char* line;
        bool parsed;
        const char* mountPath; // bytes
        const char* fileSystem;
        const char* source;
        unsigned major, minor;
    } cases[] = {
        {"28 1 254:0 / / rw,relatime - ext4 /dev/vda rw", true, "/", "ext4", "/dev/vda", 254, 0},
        {"40 28 0:45 / /net/share rw shared:7 master:2 - nfs4 srv:/export rw,vers=4.2", true,
         "/net/share", "nfs4", "srv:/export", 0, 45},
        {"41 28 0:46 /sub /mnt/my\\040disk\\134x rw - fuse.sshfs me@host:/a\\040b rw", true,
         "/mnt/my disk\\x", "fuse.sshfs", "me@host:/a b", 0, 46},
        {"42 28 8:17 / /media/\\303\\251t\\351 rw - vfat /dev/sdb1 rw", true,
         "/media/\xc3\xa9t\xe9", "vfat", "/dev/sdb1", 8, 17},
        {"43 28 0:47 / /mnt/odd\\04 rw - tmpfs tmpfs rw", true, "/mnt/odd\\04", "tmpfs", "tmpfs", 0,
         47},
        {"44 28 0:48 / /mnt/x rw shared:1", false, "", "", "", 0, 0},
        {"45 28 x:1 / /mnt/y rw - ext4 /dev/sdc1 rw", false, "", "", "", 0, 0},
        {"46 28 8:3 / relative rw - ext4 /dev/sdc3 rw", false, "", "", "", 0, 0},
        {"", false, "", "", "", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const std::vector<platform::MountEntry> entries =
            platform::parseMountInfo(QByteArray(c.line) + '\n');
        ASSERT_EQ(entries.size(), c.parsed ? 1u : 0u);
        if (!c.parsed) continue;
        const platform::MountEntry& e = entries.front();
        // The bytes on disk, whatever their encoding.
        EXPECT_EQ(platform::toNativePath(e.mountPath).toStdString(), c.mountPath);
        EXPECT_EQ(e.fileSystem.toStdString(), c.fileSystem);
        EXPECT_EQ(e.source.toStdString(), c.source);
        EXPECT_EQ(e.deviceMajor, c.major);
        EXPECT_EQ(e.deviceMinor, c.minor);
    }
}

// Mount paths that would block an open (a FIFO) or fail a stat (absent) stand for
// a hung network mount and a drive without a medium: their rows come from the
// table alone. A regression that opens one is ended by the test, not by a hang.
TEST(MountedVolumes, RowsComeFromTheTableWithoutTouchingAnyMountPath) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString netFifo = dir.filePath("net"), fixedFifo = dir.filePath("disk");
    for (const QString& fifo : {netFifo, fixedFifo})
        ASSERT_EQ(::mkfifo(platform::toNativePath(fifo).constData(), 0600), 0);
    const QString absent = dir.filePath("absent");
    const QByteArray table = "1 0 254:0 / / rw - ext4 /dev/vda rw\n"
                             "2 1 0:50 / " +
                             netFifo.toUtf8() +
                             " rw - nfs4 srv:/export rw\n"
                             "3 1 0:51 / " +
                             absent.toUtf8() +
                             " rw - cifs //pc/photos rw\n"
                             "4 1 8:33 / " +
                             fixedFifo.toUtf8() +
                             " rw - ext4 /dev/sdc1 rw\n"
                             "5 1 8:49 / /media/duomira-no-medium rw - vfat /dev/sdd1 rw\n"
                             "6 1 11:0 / " +
                             absent.toUtf8() +
                             "-cd rw - iso9660 /dev/sr0 ro\n"
                             "7 1 0:52 / /proc rw - proc proc rw\n";

    std::promise<std::vector<platform::DriveRow>> promise;
    std::future<std::vector<platform::DriveRow>> rows = promise.get_future();
    std::thread reader(
        [&] { promise.set_value(platform::driveRows(platform::volumeFactsOf(table))); });
    const bool answered = rows.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    // Release a reader blocked on a FIFO, so that the failure is reported.
    while (rows.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready)
        for (const QString& fifo : {netFifo, fixedFifo})
            ::close(::open(platform::toNativePath(fifo).constData(), O_WRONLY | O_NONBLOCK));
    reader.join();
    ASSERT_TRUE(answered) << "reading the drives blocked on a mount path";

    std::vector<std::pair<std::string, DriveType>> shown;
    for (const DriveRow& r : rows.get())
        shown.emplace_back(r.text.toStdString(), r.type);
    const std::string tmp = dir.path().toStdString();
    EXPECT_EQ(shown, (std::vector<std::pair<std::string, DriveType>>{
                         {"/ []", DriveType::Fixed},
                         {"/media/duomira-no-medium", DriveType::Removable},
                         {tmp + "/absent //pc/photos", DriveType::Network},
                         {tmp + "/absent-cd []", DriveType::CD},
                         {tmp + "/disk []", DriveType::Fixed},
                         {tmp + "/net srv:/export", DriveType::Network},
                     }));
}

// Device facts come from sysfs and udev's label links (folders made here in
// their kernel's layout), never from a path that the table names: a source
// of "/dev/../PATH" leads wherever PATH does, into a hung volume as easily as
// to the device node that this test puts there.
TEST(MountedVolumes, DeviceFactsComeFromSysfsAndLabelLinksOnly) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray root = QFile::encodeName(dir.path());
    auto write = [&](const QByteArray& path, const QByteArray& text) {
        ASSERT_TRUE(QDir().mkpath(QFile::decodeName(root + path.left(path.lastIndexOf('/')))));
        QFile file(QFile::decodeName(root + path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text + '\n');
    };
    auto link = [&](const char* target, const QByteArray& path) {
        ASSERT_TRUE(QDir().mkpath(QFile::decodeName(root + path.left(path.lastIndexOf('/')))));
        ASSERT_EQ(::symlink(target, (root + path).constData()), 0);
    };
    write("/class/sdz/dev", "8:240");
    write("/class/sdz1/dev", "8:241");
    write("/class/dm-3/dev", "253:3");
    write("/class/dm-3/dm/name", "vault");
    write("/devices/sdz/removable", "1");
    write("/devices/sdz/sdz1/size", "100");
    write("/devices/dm-3/removable", "0");
    link("../devices/sdz/sdz1", "/number/8:241");
    link("../devices/dm-3", "/number/253:3");
    link("../../sdz1", "/labels/PHOTOS");
    link("../../dm-3", "/labels/My\\x20Vault");
    link("../../sdy", "/labels/GONE");
    const platform::DeviceFolders folders{root + "/class", root + "/number", root + "/labels"};
    // A block device node of the same number, reachable only through the source.
    const bool madeNode =
        ::mknod((root + "/node").constData(), S_IFBLK | 0600, makedev(8, 241)) == 0;

    const QByteArray table = "1 0 254:0 / / rw - ext4 /dev/vda rw\n"
                             "2 1 8:241 / /media/photos rw - vfat /dev/sdz1 rw\n"
                             "3 1 0:60 / /srv/vault rw - btrfs /dev/mapper/vault rw\n"
                             "4 1 0:61 / /srv/gone rw - btrfs /dev/sdy rw\n"
                             "5 1 0:62 / /srv/node rw - ext4 /dev/../" +
                             root + "/node rw\n";
    std::vector<std::pair<std::string, DriveType>> shown;
    for (const DriveRow& r : platform::driveRows(platform::volumeFactsOf(table, folders)))
        shown.emplace_back(r.text.toStdString(), r.type);
    EXPECT_EQ(shown, (std::vector<std::pair<std::string, DriveType>>{
                         {"/ []", DriveType::Fixed},
                         {"/media/photos", DriveType::Removable},
                         {"/srv/vault [My Vault]", DriveType::Fixed},
                     }));
    EXPECT_TRUE(madeNode) << "the node that a stat of the source would find was not made";
    // The label of a device named by its number in the table.
    const std::vector<VolumeFacts> facts = platform::volumeFactsOf(table, folders);
    ASSERT_EQ(facts.size(), 5u);
    EXPECT_EQ(facts[1].label.toStdString(), "PHOTOS");
    EXPECT_TRUE(facts[1].removableFlag);
    EXPECT_FALSE(facts[4].blockDevice);
}

// Whether a folder is the root of a mount, as the kernel says (Linux 5.8 and
// later); nothing when it does not say.
std::optional<bool> isMountRoot(const char* path) {
    struct statx info;
    if (::statx(AT_FDCWD, path, 0, STATX_BASIC_STATS, &info) != 0 ||
        !(info.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT))
        return std::nullopt;
    return (info.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
}

// Wherever the program runs: in a chroot, "/" may be a plain folder of a volume
// mounted outside it, which the table does not show.
TEST(MountedVolumes, TheRealMountTableGivesARootDriveAndOneForTheWorkingFolder) {
    const std::vector<DriveRow> rows = platform::driveRows(platform::mountedVolumeFacts());
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front().mountPath.toStdString(), "/");
    EXPECT_EQ(rows.front().type, DriveType::Fixed);
    EXPECT_GE(platform::driveRowOf(rows, QDir::currentPath()), 0);

    // Every line that this kernel writes is understood, "/" among them when
    // it is a mount point.
    QFile table(QStringLiteral("/proc/self/mountinfo"));
    ASSERT_TRUE(table.open(QIODevice::ReadOnly));
    const QByteArray text = table.readAll();
    const std::vector<platform::MountEntry> entries = platform::parseMountInfo(text);
    EXPECT_EQ(entries.size(), size_t(text.count('\n')));
    const bool rootListed = std::any_of(entries.begin(), entries.end(),
                                        [](const auto& e) { return e.mountPath == u"/"; });
    if (const std::optional<bool> rootMounted = isMountRoot("/")) {
        EXPECT_EQ(rootListed, *rootMounted);
    }
}

} // namespace
