#include "platform/filectrls/mounted_volumes.h"

#include "platform/base/native_path.h"
#include "platform/filectrls/mount_table.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>

#include <climits>
#include <dirent.h>
#include <map>
#include <optional>
#include <pwd.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

// A mount table with tens of thousands of mounts stays well below this.
constexpr qint64 maxMountTableBytes = 16 * 1024 * 1024;
// fstab and utab: a few lines each.
constexpr qint64 maxOptionTableBytes = 1024 * 1024;

// A small file of sysfs, whole, or empty when it cannot be read.
QByteArray readSmallFile(const QByteArray& path) {
    QFile file(QString::fromLocal8Bit(path));
    return file.open(QIODevice::ReadOnly) ? file.read(4096).trimmed() : QByteArray();
}

// The block devices that sysfs lists, by their names under /dev: the kernel's
// ("sda1", "dm-0") and, for device-mapper volumes, "mapper/NAME".
using DevicesByName = std::map<QByteArray, dev_t>;

DevicesByName blockDevicesByName(const QByteArray& folder) {
    DevicesByName devices;
    DIR* dir = ::opendir(folder.constData());
    if (!dir) return devices;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name.startsWith('.')) continue;
        const QByteArray at = folder + '/' + name;
        unsigned major = 0, minor = 0;
        if (!parseDeviceNumber(readSmallFile(at + "/dev"), major, minor)) continue;
        devices.emplace(name, makedev(major, minor));
        const QByteArray mapped = readSmallFile(at + "/dm/name");
        if (!mapped.isEmpty()) devices.emplace("mapper/" + mapped, makedev(major, minor));
    }
    ::closedir(dir);
    return devices;
}

// "/dev/NAME" as sysfs knows NAME; nothing for any other path, which is not
// looked at: only sysfs says which device a name stands for.
std::optional<dev_t> deviceNamed(QByteArrayView source, const DevicesByName& devices) {
    if (!source.startsWith("/dev/")) return std::nullopt;
    const QByteArray name = source.sliced(5).toByteArray();
    for (const QByteArray& part : name.split('/'))
        if (part.isEmpty() || part == "." || part == "..") return std::nullopt;
    const auto found = devices.find(name);
    return found != devices.end() ? std::optional<dev_t>(found->second) : std::nullopt;
}

// /sys/dev/block/M:m/removable for a whole disk; a partition's folder lies in
// its disk's, which holds the flag.
bool hasRemovableFlag(dev_t device, const QByteArray& byNumber) {
    const QByteArray folder = byNumber + '/' + QByteArray::number(::major(device)) + ':' +
                              QByteArray::number(::minor(device));
    for (const QByteArray& candidate : {folder + "/removable", folder + "/../removable"}) {
        QFile flag(QString::fromLocal8Bit(candidate));
        if (flag.open(QIODevice::ReadOnly)) return flag.read(1) == "1";
    }
    return false;
}

// udev writes the characters of a label that are unsafe in a file name as \xHH.
QString decodedLabel(const QByteArray& name) {
    QByteArray bytes;
    for (qsizetype i = 0; i < name.size(); ++i) {
        bool ok = false;
        const int value = i + 3 < name.size() && name[i] == '\\' && name[i + 1] == 'x'
                              ? name.mid(i + 2, 2).toInt(&ok, 16)
                              : 0;
        if (ok) {
            bytes.append(char(value));
            i += 3;
        } else {
            bytes.append(name[i]);
        }
    }
    return QString::fromUtf8(bytes);
}

// Labels from udev's links, which it made when it probed the device: each
// link is read, not followed, and the device it names is sysfs's of that name.
std::map<dev_t, QString> labelsByDevice(const QByteArray& folder, const DevicesByName& devices) {
    std::map<dev_t, QString> labels;
    DIR* dir = ::opendir(folder.constData());
    if (!dir) return labels;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name.startsWith('.')) continue;
        char target[PATH_MAX];
        const ssize_t n = ::readlink((folder + '/' + name).constData(), target, sizeof target);
        if (n <= 0 || size_t(n) == sizeof target) continue;
        const QByteArray link(target, n);
        const auto device = devices.find(link.mid(link.lastIndexOf('/') + 1));
        if (device != devices.end()) labels.emplace(device->second, decodedLabel(name));
    }
    ::closedir(dir);
    return labels;
}

// A whole small file, or nothing when it cannot be read.
QByteArray readTable(const QByteArray& path) {
    QFile file(QString::fromLocal8Bit(path));
    return file.open(QIODevice::ReadOnly) ? file.read(maxOptionTableBytes) : QByteArray();
}

// The x-gvfs options that the tables beside the kernel's keep, by mount
// point: in a table of tens of thousands of mounts, the few that have them.
class DesktopOptions {
public:
    explicit DesktopOptions(const FactSources& sources) {
        // fstab: SOURCE MOUNT-POINT TYPE OPTIONS ..., blank-separated; # comments.
        for (const QByteArray& line : readTable(sources.fileSystemTable).split('\n')) {
            const QList<QByteArray> fields = line.simplified().split(' ');
            if (fields.size() >= 4 && !fields[0].startsWith('#')) keep(fields[1], fields[3]);
        }
        // utab: KEY=VALUE ..., with TARGET and OPTS among them.
        for (const QByteArray& line : readTable(sources.mountOptions).split('\n')) {
            QByteArray target, options;
            for (const QByteArray& field : line.split(' ')) {
                if (field.startsWith("TARGET=")) target = field.mid(7);
                if (field.startsWith("OPTS=")) options = field.mid(5);
            }
            keep(target, options);
        }
    }

    // The options kept for mountPath, after the table's own.
    QByteArrayView optionsOf(QByteArrayView mountPath, QByteArrayView own) {
        if (byPath_.empty()) return own;
        const auto found = byPath_.find(mountPath);
        if (found == byPath_.end()) return own;
        merged_ = own.toByteArray() + ',' + found->second;
        return merged_;
    }

private:
    void keep(const QByteArray& mountPath, const QByteArray& options) {
        if (mountPath.isEmpty() || !options.contains("x-gvfs-")) return;
        QByteArray& kept = byPath_[unescapedMountField(mountPath)];
        kept += (kept.isEmpty() ? "" : ",") + options;
    }

    std::map<QByteArray, QByteArray, std::less<>> byPath_; // found by a view: no string made
    QByteArray merged_;
};

// What sysfs and udev's links say of block devices, each read once and only
// when a volume needs it.
class DeviceFacts {
public:
    explicit DeviceFacts(const FactSources& folders) : folders_(folders) {}

    // A volume on a block device has that device's number in the table; file
    // systems that number their volumes themselves (major 0) may still name a
    // device, which sysfs knows by name.
    std::optional<dev_t> blockDeviceOf(const MountLine& line) {
        if (line.deviceMajor != 0) return makedev(line.deviceMajor, line.deviceMinor);
        if (!line.source.startsWith("/dev/")) return std::nullopt;
        return deviceNamed(line.source, byName());
    }
    bool removable(dev_t device) const { return hasRemovableFlag(device, folders_.blockByNumber); }
    QString label(dev_t device) {
        if (!labels_) labels_ = labelsByDevice(folders_.labelLinks, byName());
        const auto found = labels_->find(device);
        return found != labels_->end() ? found->second : QString();
    }

private:
    const DevicesByName& byName() {
        if (!byName_) byName_ = blockDevicesByName(folders_.blockByName);
        return *byName_;
    }

    const FactSources& folders_;
    std::optional<DevicesByName> byName_;
    std::optional<std::map<dev_t, QString>> labels_;
};

} // namespace

std::vector<VolumeFacts> volumeFactsOf(QByteArrayView mountInfo, const UserPlaces& user,
                                       const FactSources& sources) {
    std::vector<VolumeFacts> volumes;
    DeviceFacts devices(sources);
    DesktopOptions desktopOptions(sources);
    for (MountTableLines lines(mountInfo); lines.next();) {
        const MountLine& line = lines.line();
        const QByteArrayView options = desktopOptions.optionsOf(line.mountPath, line.options);
        if (!listedAsDrive({line.mountPath, line.root, line.fileSystem, line.source, options},
                           user))
            continue;
        VolumeFacts facts;
        facts.mountPath = fromNativePath(line.mountPath.toByteArray());
        facts.fileSystem = QString::fromUtf8(line.fileSystem);
        facts.device = fromNativePath(line.source.toByteArray());
        if (const std::optional<dev_t> device = devices.blockDeviceOf(line)) {
            facts.blockDevice = true;
            facts.removableFlag = devices.removable(*device);
            facts.label = devices.label(*device);
        }
        volumes.push_back(std::move(facts));
    }
    return volumes;
}

UserPlaces thisUsersPlaces() {
    UserPlaces places;
    places.home = toNativePath(QDir::homePath());
    while (places.home.size() > 1 && places.home.endsWith('/'))
        places.home.chop(1);
    // The login name, as udisks names the user's folder below /run/media.
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size_t(size > 0 ? size : 16384));
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found)
        places.user = found->pw_name;
    return places;
}

std::vector<VolumeFacts> mountedVolumeFacts() {
    QFile table(QStringLiteral("/proc/self/mountinfo"));
    QByteArray text;
    if (table.open(QIODevice::ReadOnly)) {
        // A proc file reports no size: read it to its end, within the bound.
        text.reserve(256 * 1024);
        while (text.size() < maxMountTableBytes) {
            const QByteArray chunk = table.read(256 * 1024);
            if (chunk.isEmpty()) break;
            text += chunk;
        }
    }
    return volumeFactsOf(text, thisUsersPlaces());
}

} // namespace platform
