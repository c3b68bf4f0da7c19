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

// The arguments follow the order of the fields in VolumeFacts. The last two are both bool, so a
// swap would compile and turn a block device into a removable one. The defaults describe a volume
// without a label or any device facts.
VolumeFacts volume(const char* mount, const char* fs, const char* device, const char* label = "",
                   bool block = false, bool removable = false) {
    return {QString::fromUtf8(mount),
            QString::fromUtf8(fs),
            QString::fromUtf8(device),
            QString::fromUtf8(label),
            block,
            removable};
}

// A fixed home folder and user name keep the results independent of who runs the tests. They
// decide cases such as /run/media/u/X, which is listed, against /run/media/other/X, which is not.
const platform::UserPlaces user{"/home/u", "u"};
// Folders without sysfs or label links: the facts of the table alone.
const platform::FactSources noDevices{"/nonexistent/class", "/nonexistent/number",
                                      "/nonexistent/labels", "/nonexistent/fstab",
                                      "/nonexistent/utab"};

// Runs both steps on a given table: the lines become facts, then the facts become rows. With the
// default sources, no device, label or option of the machine running the test can change a result.
std::vector<DriveRow> rowsOf(const QByteArray& table,
                             const platform::FactSources& folders = noDevices) {
    return platform::driveRows(platform::volumeFactsOf(table, user, folders));
}

// What a desktop shows of each kind of mount, line by line as the kernel
// writes them. A line that is not listed leaves "/" alone in the box.
TEST(DriveRows, ListTheMountsADesktopShows) {
    // Each line holds mount id, parent id, major:minor, root within the volume, mount point,
    // options, optional tags, a lone dash, file system, source and the file system's own options.
    // In "9 1 8:17 / /media/u/STICK rw - vfat /dev/sdb1 rw" the root is "/" and the mount point
    // lies under /media, so the row is Removable and its text is the bare path. Fixed, CD and RAM
    // disk rows add the label in brackets, empty here, and network rows add the source.
    const struct {
        const char* line;
        const char* text; // the row beside "/", or nullptr when not listed
        DriveType type;
    } cases[] = {
        // Users' and removable mounts.
        {"9 1 8:2 / /home rw - ext4 /dev/sda2 rw", "/home []", DriveType::Fixed},
        {"9 1 0:40 /@home /home rw - btrfs /dev/sda3 rw,subvol=/@home", "/home []",
         DriveType::Fixed},
        {"9 1 8:4 / /home/u rw - xfs /dev/sda4 rw", "/home/u []", DriveType::Fixed},
        {"9 1 8:17 / /media/u/STICK rw - vfat /dev/sdb1 rw", "/media/u/STICK",
         DriveType::Removable},
        {"9 1 8:18 / /media/cam rw - vfat /dev/sdb2 rw", "/media/cam", DriveType::Removable},
        {"9 1 8:49 / /run/media/u/X rw - exfat /dev/sdd1 rw", "/run/media/u/X",
         DriveType::Removable},
        {"9 1 8:33 / /mnt/data rw - ext4 /dev/sdc1 rw", "/mnt/data []", DriveType::Fixed},
        {"9 1 8:34 / /mnt/my\\040disk rw - ntfs3 /dev/sdc2 rw", "/mnt/my disk []",
         DriveType::Fixed},
        {"9 1 11:0 / /mnt/cd ro - iso9660 /dev/sr0 ro", "/mnt/cd []", DriveType::CD},
        {"9 1 0:50 / /mnt/ramdisk rw - tmpfs tmpfs rw,size=1g", "/mnt/ramdisk []",
         DriveType::RamDisk},
        {"9 1 0:51 / /media/u/r rw - ramfs none rw", "/media/u/r []", DriveType::RamDisk},
        // Network file systems, wherever they are.
        {"9 1 0:45 / /net/share rw shared:7 master:2 - nfs4 srv:/export rw,vers=4.2",
         "/net/share srv:/export", DriveType::Network},
        {"9 1 0:46 / /srv/win rw - cifs //pc/photos rw", "/srv/win //pc/photos",
         DriveType::Network},
        {"9 1 0:47 / /var/www rw - fuse.sshfs me@host: rw",
         "/var/www me@host:", DriveType::Network},
        // What the mount's options ask for.
        {"9 1 8:35 / /srv/data rw,x-gvfs-show - ext4 /dev/sdc3 rw", "/srv/data []",
         DriveType::Fixed},
        {"9 1 8:36 / /media/u/HIDDEN rw - vfat /dev/sdc4 rw,x-gvfs-hide", nullptr, {}},
        // Bind mounts of a subfolder: a chroot's X socket, a sandbox's view.
        {"9 1 254:0 /tmp/.X11-unix /mnt/xsock rw - ext4 /dev/vda rw", nullptr, {}},
        {"9 1 254:0 /home/u/Pictures /media/u/pics rw - ext4 /dev/vda rw", nullptr, {}},
        {"9 1 0:40 /@snap /home rw - btrfs /dev/sda3 rw,subvol=/@home", nullptr, {}},
        // System file systems.
        {"9 1 0:22 / /proc rw - proc proc rw", nullptr, {}},
        {"9 1 0:26 / /sys/fs/cgroup rw - cgroup2 cgroup2 rw", nullptr, {}},
        {"9 1 0:27 / /mnt/auto rw - autofs systemd-1 rw", nullptr, {}},
        {"9 1 7:0 / /mnt/image ro - squashfs /dev/loop0 ro", nullptr, {}},
        {"9 1 0:60 / /media/u/merged rw - overlay overlay rw,lowerdir=/a", nullptr, {}},
        {"9 1 0:61 / /home/u/.cache/doc rw - fuse.portal portal rw", nullptr, {}},
        // System paths, whatever is on them.
        {"9 1 8:1 / /boot/efi rw - vfat /dev/sda1 rw", nullptr, {}},
        {"9 1 8:5 / /var rw - ext4 /dev/sda5 rw", nullptr, {}},
        {"9 1 7:1 / /snap/core/1 ro - ext4 /dev/loop1 ro", nullptr, {}},
        {"9 1 8:6 / /tmp rw - ext4 /dev/sda6 rw", nullptr, {}},
        {"9 1 8:50 / /run/media/other/X rw - exfat /dev/sdd2 rw", nullptr, {}},
        {"9 1 8:52 / /run/media/u2/X rw - exfat /dev/sdd4 rw", nullptr, {}},
        {"9 1 8:53 / /run/media/u rw - exfat /dev/sdd5 rw", nullptr, {}},
        {"9 1 8:51 / /run/mnt rw - ext4 /dev/sdd3 rw", nullptr, {}},
        // Mount points in a dot folder.
        {"9 1 8:37 / /media/u/.snapshots rw - ext4 /dev/sdc5 rw", nullptr, {}},
        {"9 1 8:38 / /home/u/.local/share/box rw - ext4 /dev/sdc6 rw", nullptr, {}},
        // Memory file systems outside the user places.
        {"9 1 0:70 / /tmp rw - tmpfs tmpfs rw", nullptr, {}},
        {"9 1 0:71 / /dev/shm rw - tmpfs tmpfs rw", nullptr, {}},
        {"9 1 0:72 / /run/user/1000 rw - tmpfs tmpfs rw", nullptr, {}},
        {"9 1 0:73 / /mnt/sandbox/run/ro ro - tmpfs tmpfs ro,size=4k", nullptr, {}},
        {"9 1 0:74 / /newroot rw - tmpfs tmpfs rw", nullptr, {}},
        {"9 1 0:75 / /mnt rw - tmpfs tmpfs rw", nullptr, {}},
        // Other places: not a user's.
        {"9 1 8:39 / /srv/disk rw - ext4 /dev/sdc7 rw", nullptr, {}},
        {"9 1 8:40 / /mnt/data/deep rw - ext4 /dev/sdc8 rw", nullptr, {}},
        {"9 1 8:41 / /mediaplayer rw - ext4 /dev/sdc9 rw", nullptr, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // The first line supplies "/" with id 1, the parent that each case names. It is an overlay
        // whose root is /sub, either of which keeps another mount out of the list, so it also
        // shows that "/" is exempt from those rules.
        const std::vector<DriveRow> rows =
            rowsOf("1 0 0:30 /sub / rw - overlay overlay rw\n" + QByteArray(c.line) + '\n');
        // The checks below index rows[0], so an empty result has to end the test here.
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows[0].text.toStdString(), "/ []");
        EXPECT_EQ(rows[0].type, DriveType::Fixed);
        // A size that differs ends the test before rows[1] is read. The size also catches an
        // unlisted mount that slips in as an extra row.
        ASSERT_EQ(rows.size(), c.text ? 2u : 1u);
        // Unlisted cases have no second row and no text to compare, and their empty type is not
        // looked at.
        if (!c.text) continue;
        EXPECT_EQ(rows[1].text.toStdString(), c.text);
        EXPECT_EQ(rows[1].type, c.type);
    }
}

// Started in a folder on a hidden mount, the box shows the listed volume it lies on.
TEST(DriveRows, AFolderOnAHiddenMountShowsItsListedAncestor) {
    // Four mounts but only two rows: the tmpfs on /tmp and the one inside the dot folder .box are
    // not listed. Folders on them have to fall back to a listed volume above.
    const std::vector<DriveRow> rows =
        rowsOf("1 0 254:0 / / rw - ext4 /dev/vda rw\n"
               "2 1 0:70 / /tmp rw - tmpfs tmpfs rw\n"
               "3 1 8:17 / /media/u/stick rw - vfat /dev/sdb1 rw\n"
               "4 3 0:71 / /media/u/stick/.box/run ro - tmpfs tmpfs ro\n");
    const struct {
        const char* folder;
        const char* drive;
    } cases[] = {
        {"/tmp/start", "/"},
        {"/tmp", "/"},
        {"/media/u/stick/DCIM", "/media/u/stick"},
        {"/media/u/stick/.box/run/x", "/media/u/stick"},
    };
    for (const auto& c : cases) {
        // The search runs over the listed rows, not over the mount table. For
        // /media/u/stick/.box/run/x the nearest mount is the hidden tmpfs, but the longest listed
        // path is /media/u/stick.
        const int row = platform::driveRowOf(rows, QString::fromUtf8(c.folder));
        // A negative row means that no drive was found, and would be an invalid index below.
        ASSERT_GE(row, 0) << c.folder;
        EXPECT_EQ(rows[row].mountPath.toStdString(), c.drive) << c.folder;
    }
}

// Rows from facts (the box's seam): types and texts of volumes listed.
TEST(DriveRows, MapEachVolumeOntoItsDriveType) {
    // Two routes lead to Removable: /mnt/stick has the removable flag, while /media/cam lacks it
    // and gets the type from its place under /media. Both carry a label that the text leaves out.
    // The CD has the removable flag too, yet its file system decides first. A network row shows
    // its source and drops the label. /Mnt/Data keeps its capitals.
    const struct {
        VolumeFacts facts;
        DriveType type;
        const char* text;
    } cases[] = {
        {volume("/", "overlay", "overlay"), DriveType::Fixed, "/ []"},
        {volume("/", "ext4", "/dev/vda", "system", true), DriveType::Fixed, "/ [system]"},
        {volume("/mnt/stick", "vfat", "/dev/sdb1", "STICK", true, true), DriveType::Removable,
         "/mnt/stick"},
        {volume("/media/cam", "vfat", "/dev/sdc1", "CAM", true), DriveType::Removable,
         "/media/cam"},
        {volume("/net/share", "nfs4", "server:/export", "ignored"), DriveType::Network,
         "/net/share server:/export"},
        {volume("/mnt/cd", "iso9660", "/dev/sr0", "DISC 1", true, true), DriveType::CD,
         "/mnt/cd [DISC 1]"},
        {volume("/mnt/ram", "ramfs", "none", "r"), DriveType::RamDisk, "/mnt/ram [r]"},
        {volume("/Mnt/Data", "ext4", "/dev/sdd1", "", true), DriveType::Fixed, "/Mnt/Data []"},
    };
    for (const auto& c : cases) {
        const std::vector<DriveRow> rows = platform::driveRows({c.facts});
        // The row is looked up by path, because a "/" row is present even when the facts hold only
        // another volume, which shifts the index.
        const auto it = std::find_if(rows.begin(), rows.end(), [&](const DriveRow& r) {
            return r.mountPath == c.facts.mountPath;
        });
        SCOPED_TRACE(c.facts.mountPath.toStdString());
        // The iterator is dereferenced next, so a missing row has to stop the test.
        ASSERT_NE(it, rows.end());
        EXPECT_EQ(it->type, c.type);
        EXPECT_EQ(it->text.toStdString(), c.text);
    }
}

TEST(DriveRows, SortedByMountPathWithRootAlwaysThereAndLastMountsShown) {
    // The table has no line for "/", so its row has to be added. /mnt/ram occurs twice, as tmpfs
    // and later as ramfs, and may give only one row. The lines are out of path order, with
    // /mnt/ram before /home, so the result shows that the rows are sorted.
    const std::vector<DriveRow> rows = rowsOf("2 1 0:70 / /mnt/ram rw - tmpfs tmpfs rw\n"
                                              "3 1 8:2 / /home rw - ext4 /dev/sda2 rw\n"
                                              "4 1 0:22 / /proc rw - proc proc rw\n"
                                              "5 1 8:3 / /mnt/data rw - ext4 /dev/sda3 rw\n"
                                              "6 5 0:71 / /mnt/ram rw - ramfs none rw\n");
    // Text and type are gathered into one list so that a single comparison checks content, order
    // and number of rows.
    std::vector<std::pair<std::string, DriveType>> shown;
    shown.reserve(rows.size());
    for (const DriveRow& r : rows)
        shown.emplace_back(r.text.toStdString(), r.type);
    EXPECT_EQ(shown, (std::vector<std::pair<std::string, DriveType>>{
                         {"/ []", DriveType::Fixed},
                         {"/home []", DriveType::Fixed},
                         {"/mnt/data []", DriveType::Fixed},
                         {"/mnt/ram []", DriveType::RamDisk},
                     }));
}

// A prefix counts only when it ends at a whole folder name. /media/cam2 begins with the characters
// of /media/cam but is not inside it, so it belongs to "/". /media/camera/x goes to /media/camera,
// not to the shorter /media/cam.
TEST(DriveRows, FolderBelongsToTheLongestMountPrefix) {
    // One mount path is the beginning of another here, which a plain comparison of characters
    // would mix up.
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
        // With "/" among the rows, every absolute folder has an answer, so a negative result is a
        // failure and not a valid case.
        ASSERT_GE(row, 0) << c.folder;
        EXPECT_EQ(rows[row].mountPath.toStdString(), c.drive) << c.folder;
    }
}

// The kernel writes a space, a tab, a newline and a backslash in a path as a backslash with three
// octal digits, so the fields can be split at spaces first and decoded afterwards. Decoding first
// would break /mnt/my disk into two fields.
TEST(MountTable, ReadsEachLineAsTheKernelWritesIt) {
    // Options are both option fields joined by a comma: "rw,relatime" and "rw" give
    // "rw,relatime,rw". Tags such as shared:7 are skipped up to the dash. \040 becomes a space and
    // \134 a backslash, while the incomplete \04 stays as written. Refused are lines without the
    // dash, with a device number that is not numeric, with a relative mount point, with no last
    // option field, and empty ones.
    const struct {
        const char* line;
        bool parsed;
        const char* root;
        // Paths are compared as bytes because a mount point need not be valid UTF-8. The lone byte
        // e9 in the /media case would be lost in a conversion to text.
        const char* mountPath; // bytes
        const char* fileSystem;
        const char* source;
        const char* options;
        unsigned major, minor;
    } cases[] = {
        {"28 1 254:0 / / rw,relatime - ext4 /dev/vda rw", true, "/", "/", "ext4", "/dev/vda",
         "rw,relatime,rw", 254, 0},
        {"40 28 0:45 / /net/share rw shared:7 master:2 - nfs4 srv:/export rw,vers=4.2", true, "/",
         "/net/share", "nfs4", "srv:/export", "rw,rw,vers=4.2", 0, 45},
        {"41 28 0:46 /s\\040b /mnt/my\\040disk\\134x rw - fuse.sshfs me@host:/a\\040b rw", true,
         "/s b", "/mnt/my disk\\x", "fuse.sshfs", "me@host:/a b", "rw,rw", 0, 46},
        {"42 28 8:17 / /media/\\303\\251t\\351 rw - vfat /dev/sdb1 rw", true, "/",
         "/media/\xc3\xa9t\xe9", "vfat", "/dev/sdb1", "rw,rw", 8, 17},
        {"43 28 0:47 / /mnt/odd\\04 rw - tmpfs tmpfs rw", true, "/", "/mnt/odd\\04", "tmpfs",
         "tmpfs", "rw,rw", 0, 47},
        {"44 28 0:48 / /mnt/x rw shared:1", false, "", "", "", "", "", 0, 0},
        {"45 28 x:1 / /mnt/y rw - ext4 /dev/sdc1 rw", false, "", "", "", "", "", 0, 0},
        {"46 28 8:3 / relative rw - ext4 /dev/sdc3 rw", false, "", "", "", "", "", 0, 0},
        {"47 28 8:4 / /mnt/z rw - ext4", false, "", "", "", "", "", 0, 0},
        {"", false, "", "", "", "", "", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // Each line between two good ones: a bad line skips only itself.
        const QByteArray table = "1 0 8:1 / /a rw - ext4 /dev/sda1 rw\n" + QByteArray(c.line) +
                                 "\n2 0 8:2 / /b rw - ext4 /dev/sda2 rw";
        // The last line has no newline at its end, so the reader also has to accept a final line
        // that the end of the data closes.
        platform::MountTableLines lines(table);
        ASSERT_TRUE(lines.next());
        EXPECT_EQ(lines.line().mountPath, "/a");
        ASSERT_TRUE(lines.next());
        // For a refused line, the second call of next() has already moved on to /b, so there are
        // no fields to compare and no further step to take.
        if (c.parsed) {
            // The fields are compared before the next call of next(), which moves the reader to
            // another line.
            const platform::MountLine& e = lines.line();
            EXPECT_EQ(e.root.toByteArray().toStdString(), c.root);
            EXPECT_EQ(e.mountPath.toByteArray().toStdString(), c.mountPath);
            EXPECT_EQ(e.fileSystem.toByteArray().toStdString(), c.fileSystem);
            EXPECT_EQ(e.source.toByteArray().toStdString(), c.source);
            EXPECT_EQ(e.options.toByteArray().toStdString(), c.options);
            EXPECT_EQ(e.deviceMajor, c.major);
            EXPECT_EQ(e.deviceMinor, c.minor);
            ASSERT_TRUE(lines.next());
        }
        // Both branches meet here: after a good line by the extra step above, after a bad one
        // directly.
        EXPECT_EQ(lines.line().mountPath, "/b");
        // Nothing may follow /b, which also shows that the bad line did not come back as an entry
        // of its own.
        EXPECT_FALSE(lines.next());
    }
}

// Mount paths that would block an open (a FIFO) or fail a stat (absent) stand for
// a hung network mount and a drive without a medium: their rows come from the
// table alone. A regression that opens one is ended by the test, not by a hang.
TEST(MountedVolumes, RowsComeFromTheTableWithoutTouchingAnyMountPath) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString netFifo = dir.filePath("net"), fixedFifo = dir.filePath("disk");
    // Opening a FIFO for reading waits until someone opens it for writing. Nobody does, so a read
    // of either path would hang like a dead server.
    for (const QString& fifo : {netFifo, fixedFifo})
        ASSERT_EQ(::mkfifo(platform::toNativePath(fifo).constData(), 0600), 0);
    // Only the name is made, never the file, so a stat of it fails.
    const QString absent = dir.filePath("absent");
    // The temporary folder is not one of the places listed by default, so the local disk and the
    // CD carry x-gvfs-show. The two network mounts need no such option. /media/duomira-no-medium
    // is listed for its place alone.
    const QByteArray table = "1 0 254:0 / / rw - ext4 /dev/vda rw\n"
                             "2 1 0:50 / " +
                             netFifo.toUtf8() +
                             " rw - nfs4 srv:/export rw\n"
                             "3 1 0:51 / " +
                             absent.toUtf8() +
                             " rw - cifs //pc/photos rw\n"
                             "4 1 8:33 / " +
                             fixedFifo.toUtf8() +
                             " rw,x-gvfs-show - ext4 /dev/sdc1 rw\n"
                             "5 1 8:49 / /media/duomira-no-medium rw - vfat /dev/sdd1 rw\n"
                             "6 1 11:0 / " +
                             absent.toUtf8() +
                             "-cd rw,x-gvfs-show - iso9660 /dev/sr0 ro\n"
                             "7 1 0:52 / /proc rw - proc proc rw\n";

    std::promise<std::vector<platform::DriveRow>> promise;
    std::future<std::vector<platform::DriveRow>> rows = promise.get_future();
    // The work runs on its own thread so that the test can stop waiting for it. The lambda holds
    // references to locals, so the thread has to be joined before they go out of scope.
    std::thread reader(
        [&] { promise.set_value(platform::driveRows(platform::volumeFactsOf(table, user))); });
    // The answer is recorded before the release loop below. That loop lets a blocked reader
    // finish, and its late result must still count as a failure. Opening for writing without
    // waiting succeeds only when a reader is there. Otherwise open returns -1, and the loop tries
    // again after 50 ms.
    const bool answered = rows.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    // Release a reader blocked on a FIFO, so that the failure is reported.
    while (rows.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready)
        for (const QString& fifo : {netFifo, fixedFifo})
            ::close(::open(platform::toNativePath(fifo).constData(), O_WRONLY | O_NONBLOCK));
    // The join comes before the assertion, because a failed ASSERT returns at once, and destroying
    // a thread that is still joinable ends the whole program.
    reader.join();
    ASSERT_TRUE(answered) << "reading the drives blocked on a mount path";

    std::vector<std::pair<std::string, DriveType>> shown;
    // A future hands out its result only once, so this loop is the one place that reads it.
    for (const DriveRow& r : rows.get())
        shown.emplace_back(r.text.toStdString(), r.type);
    const std::string tmp = dir.path().toStdString();
    // The absent paths still give full rows, and /proc gives none. The order is by mount path and
    // holds for a temporary folder that sorts after /media, such as one in /tmp.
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
    // Paths start with a slash and are appended to root. The folders above the file are made
    // first, and the text gets the newline with which sysfs ends its values.
    auto write = [&](const QByteArray& path, const QByteArray& text) {
        ASSERT_TRUE(QDir().mkpath(QFile::decodeName(root + path.left(path.lastIndexOf('/')))));
        QFile file(QFile::decodeName(root + path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text + '\n');
    };
    // The target is stored as given and need not exist, so a link may point at nothing. A relative
    // target counts from the folder that holds the link, not from root.
    auto link = [&](const char* target, const QByteArray& path) {
        ASSERT_TRUE(QDir().mkpath(QFile::decodeName(root + path.left(path.lastIndexOf('/')))));
        ASSERT_EQ(::symlink(target, (root + path).constData()), 0);
    };
    // The dev files tie a device's name to its number: sdz1 to 8:241 and dm-3 to 253:3.
    write("/class/sdz/dev", "8:240");
    write("/class/sdz1/dev", "8:241");
    write("/class/dm-3/dev", "253:3");
    // This name connects the source /dev/mapper/vault with dm-3, which is the name that the label
    // link uses.
    write("/class/dm-3/dm/name", "vault");
    // The removable flag belongs to the whole disk, not to its partition. For sdz1 it has to be
    // found one folder up.
    write("/devices/sdz/removable", "1");
    // Writing this file also creates the sdz1 folder, which the number link below needs as its
    // target.
    write("/devices/sdz/sdz1/size", "100");
    write("/devices/dm-3/removable", "0");
    // From /number, this leads to /devices/sdz/sdz1, whose parent folder holds the removable file.
    link("../devices/sdz/sdz1", "/number/8:241");
    link("../devices/dm-3", "/number/253:3");
    // Followed from /labels, this target would leave the test's folder and find nothing. The label
    // can therefore come only from the link's own text, by its last part, sdz1.
    link("../../sdz1", "/labels/PHOTOS");
    // udev writes a space in a label as \x20, because link names cannot hold every character. The
    // expected row shows it decoded as "My Vault".
    link("../../dm-3", "/labels/My\\x20Vault");
    // No entry under /class is called sdy, so this label has no known device to belong to, and the
    // row for /mnt/gone stays without one.
    link("../../sdy", "/labels/GONE");
    // The order is class, number, labels, fstab and utab. The last two are not created here, so no
    // mount options come from them.
    const platform::FactSources folders{root + "/class", root + "/number", root + "/labels",
                                        root + "/fstab", root + "/utab"};
    // A block device node of the same number, reachable only through the source.
    const bool madeNode =
        ::mknod((root + "/node").constData(), S_IFBLK | 0600, makedev(8, 241)) == 0;

    const QByteArray table = "1 0 254:0 / / rw - ext4 /dev/vda rw\n"
                             "2 1 8:241 / /media/photos rw - vfat /dev/sdz1 rw\n"
                             "3 1 0:60 / /mnt/vault rw - btrfs /dev/mapper/vault rw\n"
                             "4 1 0:61 / /mnt/gone rw - btrfs /dev/sdy rw\n"
                             "5 1 0:62 / /mnt/node rw - ext4 /dev/../" +
                             root + "/node rw\n";
    std::vector<std::pair<std::string, DriveType>> shown;
    for (const DriveRow& r : rowsOf(table, folders))
        shown.emplace_back(r.text.toStdString(), r.type);
    // The label PHOTOS does not appear, since a removable row shows its path alone. It is checked
    // on the facts further down.
    EXPECT_EQ(shown, (std::vector<std::pair<std::string, DriveType>>{
                         {"/ []", DriveType::Fixed},
                         {"/media/photos", DriveType::Removable},
                         {"/mnt/gone []", DriveType::Fixed},
                         {"/mnt/node []", DriveType::Fixed},
                         {"/mnt/vault [My Vault]", DriveType::Fixed},
                     }));
    // Making a device node needs special rights. Without the node, the check of facts[4] would
    // pass for the wrong reason, so its absence is reported.
    EXPECT_TRUE(madeNode) << "the node that a stat of the source would find was not made";
    // The label of a device named by its number in the table.
    const std::vector<VolumeFacts> facts = platform::volumeFactsOf(table, user, folders);
    // The checks below index the facts, which follow the lines of the table, while the rows above
    // are sorted by path.
    ASSERT_EQ(facts.size(), 5u);
    EXPECT_EQ(facts[1].label.toStdString(), "PHOTOS");
    // The flag was written for sdz only, so a true value shows the step from the partition up to
    // its disk.
    EXPECT_TRUE(facts[1].removableFlag);
    // This is /mnt/node. Its source leads to a real block device node, so true would mean that the
    // path from the table had been followed.
    EXPECT_FALSE(facts[4].blockDevice);
}

// The kernel is not given x-* options: mount(8) keeps them in utab, and fstab
// has its own, which say what a desktop shows and hides.
TEST(MountedVolumes, ShowAndHideOptionsComeFromFstabAndUtab) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Unlike sysfs values, these texts bring their own newlines, so none is added.
    auto write = [&](const char* name, const QByteArray& text) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    // Fields are separated by tabs or several spaces, and \040 stands for a space, as in the mount
    // table. The entry names its device by UUID while the table says /dev/sdc1, so the two can
    // meet only at the mount point. The last line is commented out and must not show
    // /srv/commented.
    write("fstab", "# <file system> <mount point> <type> <options> <dump> <pass>\n"
                   "UUID=1234\t/srv/my\\040data  ext4\tdefaults,x-gvfs-show 0 2\n"
                   "/dev/sdc2 /srv/other ext4 defaults 0 2\n"
                   "#/dev/sdc3 /srv/commented ext4 x-gvfs-show 0 2\n");
    // Each line is a row of KEY=value pairs. The hide option is alone in its list, while the show
    // option follows another one, so OPTS has to be split at commas.
    write("utab", "SRC=/dev/sdb1 TARGET=/media/u/STICK ROOT=/ OPTS=x-gvfs-hide\n"
                  "SRC=/dev/sdb2 TARGET=/srv/shown ROOT=/ OPTS=uhelper=udisks2,x-gvfs-show\n");
    // Only the two option files are replaced in this copy. The device and label folders stay
    // nonexistent.
    platform::FactSources sources = noDevices;
    sources.fileSystemTable = QFile::encodeName(dir.filePath("fstab"));
    sources.mountOptions = QFile::encodeName(dir.filePath("utab"));
    // None of these lines carries an x- option, so whatever differs from the default choice has to
    // come from the two files.
    const QByteArray table = "1 0 254:0 / / rw - ext4 /dev/vda rw\n"
                             "2 1 8:33 / /srv/my\\040data rw - ext4 /dev/sdc1 rw\n"
                             "3 1 8:34 / /srv/other rw - ext4 /dev/sdc2 rw\n"
                             "4 1 8:35 / /srv/commented rw - ext4 /dev/sdc3 rw\n"
                             "5 1 8:17 / /media/u/STICK rw - vfat /dev/sdb1 rw\n"
                             "6 1 8:18 / /srv/shown rw - vfat /dev/sdb2 rw\n";
    std::vector<std::string> shown;
    for (const DriveRow& r : rowsOf(table, sources))
        shown.push_back(r.text.toStdString());
    // /srv is not a place listed by default, so /srv/my data appears through fstab and /srv/shown
    // through utab. /media/u/STICK would be listed for its place but is hidden by utab. /srv/other
    // and /srv/commented have no option in force and stay out.
    EXPECT_EQ(shown, (std::vector<std::string>{"/ []", "/srv/my data []", "/srv/shown []"}));
}

// Whether a folder is the root of a mount, as the kernel says (Linux 5.8 and
// later); nothing when it does not say.
std::optional<bool> isMountRoot(const char* path) {
    struct statx info;
    // The mask says which attributes were really reported. Without this test, a kernel that does
    // not know the mount root bit would leave it at 0, and that would read as a definite "no".
    if (::statx(AT_FDCWD, path, 0, STATX_BASIC_STATS, &info) != 0 ||
        !(info.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT))
        return std::nullopt;
    return (info.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
}

// Wherever the program runs: in a chroot, "/" may be a plain folder of a volume
// mounted outside it, which the table does not show.
TEST(MountedVolumes, TheRealMountTableGivesARootDriveAndOneForTheWorkingFolder) {
    // This uses the machine's own table, user and devices, so the checks may claim only what holds
    // on every system.
    const std::vector<DriveRow> rows = platform::driveRows(platform::mountedVolumeFacts());
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front().mountPath.toStdString(), "/");
    EXPECT_EQ(rows.front().type, DriveType::Fixed);
    // The row for "/" contains every absolute folder, so the working folder finds a drive even
    // when its own mount is not listed.
    EXPECT_GE(platform::driveRowOf(rows, QDir::currentPath()), 0);

    // Every line that this kernel writes is understood, "/" among them when
    // it is a mount point.
    QFile table(QStringLiteral("/proc/self/mountinfo"));
    ASSERT_TRUE(table.open(QIODevice::ReadOnly));
    // The table is read once into memory, so both counts below come from the same bytes even if
    // something is mounted meanwhile. Files in /proc report a size of 0, so the read has to go on
    // to the end of the data.
    const QByteArray text = table.readAll();
    qsizetype lines = 0;
    bool rootListed = false;
    // The count rises only for lines that the reader accepts, because it skips the others without
    // a word.
    for (platform::MountTableLines reader(text); reader.next(); ++lines)
        rootListed = rootListed || reader.line().mountPath == "/";
    // The kernel ends each line with a newline, so a smaller count means that at least one line
    // was refused.
    EXPECT_EQ(lines, text.count('\n'));
    // When the kernel gives no answer, there is nothing to compare with, and the check is left
    // out.
    if (const std::optional<bool> rootMounted = isMountRoot("/")) {
        // The check works both ways: a mounted "/" has to be in the table, and a plain folder used
        // as "/" must not be.
        EXPECT_EQ(rootListed, *rootMounted);
    }
}

} // namespace
