/*
 * Loads a picture from a path as an entry of its opened folder; raw bytes are first written to a
 * temporary file and then take the same route.
 */
#include "support/picture/picture_load.h"

#include "platform/system/folder_handle.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <stdexcept>

namespace testsupport {

platform::Picture loadPicture(const QString& path) {
    const QFileInfo file(path);
    return platform::Picture::fromFile(
        platform::FolderFile{platform::openFolder(file.absolutePath()), file.fileName()});
}

platform::Picture loadPictureBytes(const QByteArray& bytes, const QString& extension) {
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("picture.") + extension);
    QFile file(path);
    if (!dir.isValid() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
    // Writes out what QFile still buffers, so that the load reads the whole file.
    file.close();
    return loadPicture(path);
}

} // namespace testsupport
