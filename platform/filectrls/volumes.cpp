#include "platform/filectrls/volumes.h"

#include "platform/base/native_path.h"
#include "platform/base/path_syntax.h"

#include <QHash>
#include <algorithm>
#include <cstddef>
#include <initializer_list>

namespace platform {

namespace {

using Bytes = QByteArrayView;

bool isOneOf(Bytes name, std::initializer_list<Bytes> names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool isNetworkType(Bytes fs) {
    return isOneOf(fs, {"nfs", "nfs4", "cifs", "smb3", "smbfs", "fuse.sshfs", "9p", "ceph",
                        "glusterfs", "davfs"});
}

bool isMemoryType(Bytes fs) {
    return fs == "tmpfs" || fs == "ramfs";
}

// The kernel's own file systems and the layers that containers and packages
// are built of: nothing a user keeps files on.
bool isSystemType(Bytes fs) {
    return isOneOf(fs,
                   {"proc",        "sysfs",         "cgroup",          "cgroup2",    "devpts",
                    "devtmpfs",    "mqueue",        "debugfs",         "tracefs",    "securityfs",
                    "pstore",      "bpf",           "configfs",        "fusectl",    "hugetlbfs",
                    "autofs",      "binfmt_misc",   "efivarfs",        "rpc_pipefs", "nsfs",
                    "selinuxfs",   "squashfs",      "overlay",         "aufs",       "fuse.lxcfs",
                    "fuse.portal", "fuse.snapfuse", "fuse.gvfsd-fuse", "nfsd"});
}

bool atOrBelow(Bytes path, Bytes folder) {
    if (folder == "/") return path.startsWith('/');
    return path.startsWith(folder) && (path.size() == folder.size() || path[folder.size()] == '/');
}

bool below(Bytes path, Bytes folder) {
    return path.size() > folder.size() + 1 && atOrBelow(path, folder);
}

bool directlyBelow(Bytes path, Bytes folder) {
    return below(path, folder) && !path.sliced(folder.size() + 1).contains('/');
}

bool hasOption(Bytes options, Bytes option) {
    for (qsizetype start = 0; start <= options.size();) {
        qsizetype end = options.indexOf(',', start);
        if (end < 0) end = options.size();
        if (options.sliced(start, end - start) == option) return true;
        start = end + 1;
    }
    return false;
}

// What a rule looks at: the mount, and where the user's own mounts are.
struct Candidate {
    const MountFacts& mount;
    const UserPlaces& user;
};

bool isRoot(const Candidate& c) {
    return c.mount.mountPath == "/";
}

// A folder of a volume mounted a second time elsewhere (a sandbox's or a
// chroot's view of a system folder); a btrfs subvolume has its own root.
bool isSubfolderBind(const Candidate& c) {
    if (c.mount.root == "/") return false;
    if (c.mount.fileSystem != "btrfs") return true;
    const QByteArray subvolume = "subvol=" + c.mount.root.toByteArray();
    return !hasOption(c.mount.options, subvolume);
}

bool hasSystemType(const Candidate& c) {
    return isSystemType(c.mount.fileSystem);
}

bool asksToBeHidden(const Candidate& c) {
    return hasOption(c.mount.options, "x-gvfs-hide");
}

bool asksToBeShown(const Candidate& c) {
    return hasOption(c.mount.options, "x-gvfs-show");
}

bool isInDotFolder(const Candidate& c) {
    return c.mount.mountPath.contains("/.");
}

bool isNetwork(const Candidate& c) {
    return isNetworkType(c.mount.fileSystem);
}

bool isInSystemPath(const Candidate& c) {
    const Bytes path = c.mount.mountPath;
    if (atOrBelow(path, "/run/media")) return false;
    for (const Bytes system : {"/proc", "/sys", "/dev", "/run", "/boot", "/var", "/snap", "/tmp"})
        if (atOrBelow(path, system)) return true;
    return false;
}

// Where users and the desktop's automounter mount volumes.
bool isInUserPlace(const Candidate& c) {
    const Bytes path = c.mount.mountPath;
    if (below(path, "/media") || directlyBelow(path, "/mnt")) return true;
    // Below /run/media/<user>, the user's own folder of it.
    constexpr Bytes media = "/run/media/";
    if (c.user.user.isEmpty() || !path.startsWith(media)) return false;
    const Bytes rest = path.sliced(media.size());
    const qsizetype name = c.user.user.size();
    return rest.size() > name + 1 && rest.startsWith(c.user.user) && rest[name] == '/';
}

bool isMemoryOutsideUserPlaces(const Candidate& c) {
    return isMemoryType(c.mount.fileSystem) && !isInUserPlace(c);
}

bool holdsHome(const Candidate& c) {
    return !c.user.home.isEmpty() && atOrBelow(c.user.home, c.mount.mountPath);
}

// The kinds of mounts, in the order they are told apart: the first kind that
// a mount is of says whether it is listed. A mount of no kind here is not.
struct Kind {
    const char* what;
    bool (*is)(const Candidate&);
    bool listed;
};
constexpr Kind kinds[] = {
    {"the root", isRoot, true},
    {"a bind mount of a subfolder", isSubfolderBind, false},
    {"a system file system", hasSystemType, false},
    {"hidden by its options (x-gvfs-hide)", asksToBeHidden, false},
    {"shown by its options (x-gvfs-show)", asksToBeShown, true},
    {"in a dot folder", isInDotFolder, false},
    {"a network file system, wherever mounted", isNetwork, true},
    {"in a system path", isInSystemPath, false},
    {"a RAM disk outside the user places", isMemoryOutsideUserPlaces, false},
    {"in a user place: /media, /run/media/<user>, directly under /mnt", isInUserPlace, true},
    {"the home folder's own mount", holdsHome, true},
};

DriveType typeOf(const VolumeFacts& v) {
    const QByteArray fs = v.fileSystem.toUtf8();
    if (v.mountPath == u"/") return DriveType::Fixed;
    if (isNetworkType(fs)) return DriveType::Network;
    if (fs == "iso9660" || fs == "udf") return DriveType::CD;
    if (isMemoryType(fs)) return DriveType::RamDisk;
    if (v.removableFlag || isAtOrBelow(v.mountPath, QStringLiteral("/media")) ||
        isAtOrBelow(v.mountPath, QStringLiteral("/run/media")))
        return DriveType::Removable;
    return DriveType::Fixed;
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
    // The brackets stay when the label is empty, as in "/home []".
    return mountPath + QStringLiteral(" [") + v.label + u']';
}

} // namespace

bool listedAsDrive(const MountFacts& mount, const UserPlaces& user) {
    const Candidate candidate{mount, user};
    for (const Kind& kind : kinds)
        if (kind.is(candidate)) return kind.listed;
    return false;
}

std::vector<DriveRow> driveRows(const std::vector<VolumeFacts>& volumes) {
    std::vector<DriveRow> rows;
    // A path mounted over twice shows once, as its last (visible) mount: found
    // by its path, not by a scan of the rows so far, for tables of any size.
    QHash<QString, std::size_t> rowOfPath;
    rowOfPath.reserve(qsizetype(volumes.size()));
    for (const VolumeFacts& v : volumes) {
        const DriveType type = typeOf(v);
        DriveRow row{v.mountPath, type, rowText(v, type)};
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
        // For "/media/usb/x" both "/" (length 1) and "/media/usb" (length 10) match, and the
        // longer one wins whatever the order of the rows.
        if (isAtOrBelow(folder, rows[i].mountPath) &&
            (best < 0 || rows[i].mountPath.size() > rows[best].mountPath.size()))
            best = i;
    }
    return best;
}

} // namespace platform
