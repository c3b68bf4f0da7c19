#include "platform/graphics/file_bytes.h"

#include "platform/errors.h"

#include <QFile>
#include <QString>

namespace platform {

QByteArray readWholeFile(const QString& path) {
    QFile file(path);
    // Unbuffered: the bytes go straight from the file into the one array.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw FileOpenError(QStringLiteral("Cannot open file %1").arg(path));
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw GraphicError(QStringLiteral("Cannot read file %1").arg(path));
    return bytes;
}

} // namespace platform
