#include "platform/graphics/resource_image.h"

#include <QFileInfo>
#include <QImageReader>

namespace platform {

QImage readResourceImage(const QString& path) {
    QImageReader reader(path, QFileInfo(path).suffix().toLower().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

} // namespace platform
