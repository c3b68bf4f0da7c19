#include "platform/filectrls/volumes.h"

#include "platform/base/native_path.h"
#include "platform/base/path_syntax.h"

#include <QHash>
#include <algorithm>
#include <cstddef>
#include <optional>

namespace platform {

namespace {

bool isNetworkFileSystem(const QString& fs) {
    static const QString names[] = {
        QStringLiteral("nfs"),   QStringLiteral("nfs4"),  QStringLiteral("cifs"),
        QStringLiteral("smb3"),  QStringLiteral("smbfs"), QStringLiteral("fuse.sshfs"),
        QStringLiteral("9p"),    QStringLiteral("ceph"),  QStringLiteral("glusterfs"),
        QStringLiteral("davfs"),
    };
    return std::find(std::begin(names), std::end(names), fs) != std::end(names);
}

// Memory file systems count as RAM disks only where a user would browse: the
// system's own runtime mounts are not drives.
bool isBrowsableRamDisk(const VolumeFacts& v) {
    if (v.fileSystem != u"tmpfs" && v.fileSystem != u"ramfs") return false;
    for (const char* system : {"/run", "/dev", "/sys", "/proc"})
        if (isAtOrBelow(v.mountPath, QString::fromLatin1(system))) return false;
    return true;
}

std::optional<DriveType> typeOf(const VolumeFacts& v) {
    if (v.mountPath == u"/") return DriveType::Fixed;
    if (isNetworkFileSystem(v.fileSystem)) return DriveType::Network;
    if (v.fileSystem == u"iso9660" || v.fileSystem == u"udf") return DriveType::CD;
    if (isBrowsableRamDisk(v)) return DriveType::RamDisk;
    if (v.blockDevice) {
        if (v.removableFlag || isAtOrBelow(v.mountPath, QStringLiteral("/media")) ||
            isAtOrBelow(v.mountPath, QStringLiteral("/run/media")))
            return DriveType::Removable;
        return DriveType::Fixed;
    }
    return std::nullopt;
}

QString rowText(const VolumeFacts& v, DriveType type) {
    const QString mountPath = displayPath(v.mountPath);
    switch (type) {
    case DriveType::Removable:
        return mountPath;
    case DriveType::Network:
        return mountPath + u' ' + displayPath(v.device);
    case DriveType::Fixed:
    case DriveType::CD:
    case DriveType::RamDisk:
        break;
    }
    return mountPath + QStringLiteral(" [") + v.label + u']';
}

} // namespace

std::vector<DriveRow> driveRows(const std::vector<VolumeFacts>& volumes) {
    std::vector<DriveRow> rows;
    // A path mounted over twice shows once, as its last (visible) mount: found
    // by its path, not by a scan of the rows so far, for tables of any size.
    QHash<QString, std::size_t> rowOfPath;
    rowOfPath.reserve(qsizetype(volumes.size()));
    for (const VolumeFacts& v : volumes) {
        const std::optional<DriveType> type = typeOf(v);
        if (!type) continue;
        DriveRow row{v.mountPath, *type, rowText(v, *type)};
        if (const auto same = rowOfPath.constFind(v.mountPath); same != rowOfPath.cend()) {
            rows[*same] = std::move(row);
        } else {
            rowOfPath.insert(v.mountPath, rows.size());
            rows.push_back(std::move(row));
        }
    }
    if (!rowOfPath.contains(QStringLiteral("/")))
        rows.push_back({QStringLiteral("/"), DriveType::Fixed, QStringLiteral("/ []")});
    std::sort(rows.begin(), rows.end(),
              [](const DriveRow& a, const DriveRow& b) { return a.mountPath < b.mountPath; });
    return rows;
}

int driveRowOf(const std::vector<DriveRow>& rows, const QString& folder) {
    int best = -1;
    for (int i = 0; i < int(rows.size()); ++i) {
        if (isAtOrBelow(folder, rows[i].mountPath) &&
            (best < 0 || rows[i].mountPath.size() > rows[best].mountPath.size()))
            best = i;
    }
    return best;
}

} // namespace platform
