#include "platform/filectrls/mounted_volumes.h"

#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

namespace platform {

namespace {

bool isBlockDevice(const QString& device) {
    if (!device.startsWith(QStringLiteral("/dev/"))) return false;
    const QFileInfo info(device);
    return info.exists() && !info.isDir() && !info.isFile();
}

// /sys/class/block/<name>/removable for a whole disk; a partition keeps it in
// its disk's folder, one level up.
bool hasRemovableFlag(const QString& device) {
    const QString name = QFileInfo(device).canonicalFilePath().section(u'/', -1);
    if (name.isEmpty()) return false;
    const QString dir = QFileInfo(QStringLiteral("/sys/class/block/") + name).canonicalFilePath();
    if (dir.isEmpty()) return false;
    for (const QString& candidate :
         {dir + QStringLiteral("/removable"), dir + QStringLiteral("/../removable")}) {
        QFile flag(candidate);
        if (flag.open(QIODevice::ReadOnly)) return flag.read(1) == "1";
    }
    return false;
}

VolumeFacts factsOf(const QStorageInfo& volume) {
    VolumeFacts facts;
    facts.mountPath = volume.rootPath();
    facts.fileSystem = QString::fromUtf8(volume.fileSystemType());
    facts.device = QString::fromUtf8(volume.device());
    facts.label = volume.name();
    facts.blockDevice = isBlockDevice(facts.device);
    facts.removableFlag = facts.blockDevice && hasRemovableFlag(facts.device);
    return facts;
}

} // namespace

std::vector<VolumeFacts> mountedVolumeFacts() {
    std::vector<VolumeFacts> volumes;
    bool haveRoot = false;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid()) continue;
        volumes.push_back(factsOf(volume));
        haveRoot = haveRoot || volumes.back().mountPath == u"/";
    }
    // Qt leaves out a root on a pseudo file system (an overlay); "/" is always a drive.
    if (!haveRoot) volumes.push_back(factsOf(QStorageInfo::root()));
    return volumes;
}

} // namespace platform
