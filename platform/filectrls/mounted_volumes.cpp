#include "platform/filectrls/mounted_volumes.h"

#include "platform/filectrls/mount_table.h"
#include "platform/native_path.h"

#include <QByteArray>
#include <QFile>

#include <dirent.h>
#include <map>
#include <optional>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace platform {

namespace {

// A mount table with tens of thousands of mounts stays well below this.
constexpr qint64 maxMountTableBytes = 16 * 1024 * 1024;

std::optional<dev_t> blockDeviceNode(const QByteArray& path) {
    struct stat info;
    if (::stat(path.constData(), &info) != 0 || !S_ISBLK(info.st_mode)) return std::nullopt;
    return info.st_rdev;
}

// A volume on a block device has that device's number in the table; file
// systems that number their volumes themselves (major 0) may still name a
// device node, which lives in /dev, not on the volume.
std::optional<dev_t> blockDeviceOf(const MountEntry& entry) {
    if (entry.deviceMajor != 0) return makedev(entry.deviceMajor, entry.deviceMinor);
    if (!entry.source.startsWith(QStringLiteral("/dev/"))) return std::nullopt;
    return blockDeviceNode(toNativePath(entry.source));
}

// /sys/dev/block/M:m/removable for a whole disk; a partition's folder lies in
// its disk's, which holds the flag.
bool hasRemovableFlag(dev_t device) {
    const QString folder =
        QStringLiteral("/sys/dev/block/%1:%2").arg(::major(device)).arg(::minor(device));
    for (const QString& candidate :
         {folder + QStringLiteral("/removable"), folder + QStringLiteral("/../removable")}) {
        QFile flag(candidate);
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

// Labels from udev's links, which it made when it probed the device: reading
// them costs no access to the volume.
std::map<dev_t, QString> labelsByDevice() {
    std::map<dev_t, QString> labels;
    const QByteArray folder = "/dev/disk/by-label/";
    DIR* dir = ::opendir(folder.constData());
    if (!dir) return labels;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name.startsWith('.')) continue;
        if (const std::optional<dev_t> device = blockDeviceNode(folder + name))
            labels.emplace(*device, decodedLabel(name));
    }
    ::closedir(dir);
    return labels;
}

} // namespace

std::vector<VolumeFacts> volumeFactsOf(const QByteArray& mountInfo) {
    std::vector<VolumeFacts> volumes;
    std::optional<std::map<dev_t, QString>> labels;
    for (const MountEntry& entry : parseMountInfo(mountInfo)) {
        VolumeFacts facts;
        facts.mountPath = entry.mountPath;
        facts.fileSystem = entry.fileSystem;
        facts.device = entry.source;
        if (const std::optional<dev_t> device = blockDeviceOf(entry)) {
            facts.blockDevice = true;
            facts.removableFlag = hasRemovableFlag(*device);
            if (!labels) labels = labelsByDevice();
            if (const auto label = labels->find(*device); label != labels->end())
                facts.label = label->second;
        }
        volumes.push_back(std::move(facts));
    }
    return volumes;
}

std::vector<VolumeFacts> mountedVolumeFacts() {
    QFile table(QStringLiteral("/proc/self/mountinfo"));
    QByteArray text;
    if (table.open(QIODevice::ReadOnly)) {
        // A proc file reports no size: read it to its end, within the bound.
        while (text.size() < maxMountTableBytes) {
            const QByteArray chunk = table.read(64 * 1024);
            if (chunk.isEmpty()) break;
            text += chunk;
        }
    }
    return volumeFactsOf(text);
}

} // namespace platform
