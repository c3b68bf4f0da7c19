#include "platform/graphics/picture.h"

#include "platform/errors.h"
#include "platform/folder_handle.h"
#include "platform/graphics/jpeg_image.h"
#include "platform/graphics/picture_file.h"
#include "platform/graphics/picture_format_registry.h"
#include "platform/graphics/raster_reader.h"
#include "platform/worker.h"

#include <new>
#include <optional>

namespace platform {

struct Picture::Data {
    QImage image;                  // bitmaps and icons, in drawn form
    std::optional<JpegImage> jpeg; // JPEG pictures
};

namespace {

const PictureFormat& formatFor(const QString& extension) {
    const PictureFormat* format = pictureFormatRegistry().find(extension);
    if (!format)
        throw GraphicError(QStringLiteral("Unknown picture file extension (.%1)").arg(extension));
    return *format;
}

const QImage& noImage() {
    static const QImage none;
    return none;
}

} // namespace

Picture::Picture() = default;
Picture::~Picture() = default;
Picture::Picture(const Picture&) = default;
Picture& Picture::operator=(const Picture&) = default;
Picture::Picture(Picture&&) noexcept = default;
Picture& Picture::operator=(Picture&&) noexcept = default;

Picture Picture::fromFile(const QString& path) {
    const PictureFormat& format = formatFor(pictureFileExtension(path));
    if (format.kind == PictureKind::Metafile || format.kind == PictureKind::EnhancedMetafile)
        return fromData(QByteArray(), format.extension); // refused without reading
    return fromOpenedFile(PictureFile(path), format);
}

Picture Picture::fromFile(const FolderFile& file) {
    if (!file.folder) throw FileOpenError(QStringLiteral("Cannot open file %1").arg(file.name));
    const PictureFormat& format = formatFor(pictureFileExtension(file.name));
    if (format.kind == PictureKind::Metafile || format.kind == PictureKind::EnhancedMetafile)
        return fromData(QByteArray(), format.extension);
    return offGuiThread<Picture>([file, format = format] {
        return fromOpenedFile(PictureFile(*file.folder, file.name), format);
    });
}

Picture Picture::fromOpenedFile(const PictureFile& file, const PictureFormat& format) {
    try {
        switch (format.kind) {
        case PictureKind::Bitmap: {
            Picture picture;
            picture.d_ = std::make_shared<Data>();
            picture.d_->image = readBitmap(file);
            return picture;
        }
        case PictureKind::Icon:
            return fromImage(readIcon(file, kMaxPictureFileBytes));
        default:
            if (file.size() > kMaxPictureFileBytes)
                throw GraphicError(QStringLiteral("Picture file too large"));
            JpegImage::checkSignature(file.read(0, 2));
            return fromData(file.read(0, file.size()), format.extension);
        }
    } catch (const std::bad_alloc&) {
        throw ResourceError(QStringLiteral("Out of memory"));
    }
}

Picture Picture::fromData(const QByteArray& bytes, const QString& extension) {
    const PictureFormat& format = formatFor(extension);
    auto d = std::make_shared<Data>();
    try {
        switch (format.kind) {
        case PictureKind::Bitmap:
            d->image = readBitmap(bytes);
            break;
        case PictureKind::Icon:
            d->image = readIcon(bytes);
            break;
        case PictureKind::Jpeg:
            d->jpeg.emplace(bytes);
            break;
        case PictureKind::Metafile:
        case PictureKind::EnhancedMetafile:
            throw GraphicError(
                QStringLiteral("%1 cannot be shown: there is no metafile decoder on this platform")
                    .arg(format.description));
        }
    } catch (const std::bad_alloc&) {
        throw ResourceError(QStringLiteral("Out of memory"));
    }
    Picture picture;
    picture.d_ = std::move(d);
    return picture;
}

Picture Picture::fromImage(const QImage& image) {
    Picture picture;
    if (image.isNull()) return picture;
    picture.d_ = std::make_shared<Data>();
    picture.d_->image = toDrawnForm(image);
    return picture;
}

bool Picture::isEmpty() const {
    return !d_;
}

int Picture::width() const {
    if (!d_) return 0;
    return d_->jpeg ? d_->jpeg->width() : d_->image.width();
}

int Picture::height() const {
    if (!d_) return 0;
    return d_->jpeg ? d_->jpeg->height() : d_->image.height();
}

const QImage& Picture::drawable() const {
    if (!d_) return noImage();
    return d_->jpeg ? d_->jpeg->drawable() : d_->image;
}

const QImage& Picture::raster() const {
    if (!d_) return noImage();
    return d_->jpeg ? d_->jpeg->raster() : d_->image;
}

} // namespace platform
