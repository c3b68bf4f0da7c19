#include "platform/filectrls/folder_reading.h"

#include "platform/filectrls/file_mask.h"

#include <QDirIterator>
#include <algorithm>

namespace platform {

namespace {

// Without QDir::Hidden and QDir::System, Qt leaves out dot names, devices,
// FIFOs, sockets and broken links, as the controls want.
QStringList entries(const QString& folder, QDir::Filters kind, const FileMask* mask) {
    QStringList names;
    QDirIterator it(folder, kind | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        const QString name = it.fileName();
        if (!mask || mask->matches(name)) names.push_back(name);
    }
    sortNames(names);
    return names;
}

} // namespace

QStringList matchingFiles(const QString& folder, const FileMask& mask) {
    return entries(folder, QDir::Files, &mask);
}

QStringList subfolders(const QString& folder) {
    return entries(folder, QDir::Dirs, nullptr);
}

bool nameLess(const QString& a, const QString& b) {
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
}

void sortNames(QStringList& names) {
    std::sort(names.begin(), names.end(), nameLess);
}

QString joinPath(const QString& folder, const QString& name) {
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

} // namespace platform
