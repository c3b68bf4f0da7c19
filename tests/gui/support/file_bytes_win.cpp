#include "file_bytes.h"

#include <QDir>
#include <QFile>

namespace guitest {

bool namesAreBytes() {
    return false;
}

// Windows names are UTF-16, which QString holds whole.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size() && file.flush();
}

void removeTree(const QString& path) {
    QDir(path).removeRecursively();
}

} // namespace guitest
