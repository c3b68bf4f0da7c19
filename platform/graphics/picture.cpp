#include "platform/graphics/picture.h"

#include "platform/base/errors.h"
#include "platform/graphics/jpeg_image.h"
#include "platform/graphics/picture_file.h"
#include "platform/graphics/picture_format_registry.h"
#include "platform/graphics/raster_reader.h"
#include "platform/system/folder_handle.h"
#include "platform/system/worker.h"

#include <new>
#include <optional>
#include <type_traits>
#include <variant>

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

// A JPEG file whole, once its first bytes have shown it can be one.
QByteArray jpegFileBytes(const PictureFile& file) {
    if (file.size() > kMaxPictureFileBytes)
        throw GraphicError(QStringLiteral("Picture file too large"));
    JpegImage::checkSignature(file.read(0, 2));
    return file.read(0, file.size());
}

} // namespace

// What a picture is read from: bytes in memory, or a picture file named by its
// path or as the entry of an open folder, which read() opens.
class Picture::Source {
public:
    explicit Source(const QByteArray& bytes) : from_(bytes) {}
    explicit Source(const QString& path) : from_(path) {}
    explicit Source(const FolderFile& entry) : from_(entry) {}

    // What readFrom(file, bytes) gives for the file opened, or for no file and
    // the bytes. An entry of an open folder is opened and read on the worker.
    template <class ReadFrom> auto read(ReadFrom readFrom) const {
        using Result = std::invoke_result_t<ReadFrom, const PictureFile*, const QByteArray&>;
        if (const auto* entry = std::get_if<FolderFile>(&from_)) {
            return offGuiThread<Result>([entry = *entry, readFrom] {
                const PictureFile file(*entry.folder, entry.name);
                return readFrom(&file, QByteArray());
            });
        }
        if (const auto* path = std::get_if<QString>(&from_)) {
            const PictureFile file(*path);
            return readFrom(&file, QByteArray());
        }
        return readFrom(nullptr, std::get<QByteArray>(from_));
    }

private:
    std::variant<QByteArray, QString, FolderFile> from_;
};

Picture::Picture() = default;
Picture::~Picture() = default;
Picture::Picture(const Picture&) = default;
Picture& Picture::operator=(const Picture&) = default;
Picture::Picture(Picture&&) noexcept = default;
Picture& Picture::operator=(Picture&&) noexcept = default;

Picture Picture::fromFile(const QString& path) {
    return decode(Source(path), formatFor(pictureFileExtension(path)));
}

Picture Picture::fromFile(const FolderFile& file) {
    if (!file.folder) throw FileOpenError(QStringLiteral("Cannot open file %1").arg(file.name));
    return decode(Source(file), formatFor(pictureFileExtension(file.name)));
}

Picture Picture::fromData(const QByteArray& bytes, const QString& extension) {
    return decode(Source(bytes), formatFor(extension));
}

Picture Picture::decode(const Source& source, const PictureFormat& format) {
    auto d = std::make_shared<Data>();
    try {
        switch (format.kind) {
        case PictureKind::Metafile:
        case PictureKind::EnhancedMetafile:
            // Refused before anything is opened or read.
            throw GraphicError(
                QStringLiteral("%1 cannot be shown: there is no metafile decoder on this platform")
                    .arg(format.description));
        case PictureKind::Bitmap:
            d->image = source.read([](const PictureFile* file, const QByteArray& bytes) {
                return file ? readBitmap(*file) : readBitmap(bytes);
            });
            break;
        case PictureKind::Icon:
            d->image = source.read([](const PictureFile* file, const QByteArray& bytes) {
                return file ? readIcon(*file, kMaxPictureFileBytes) : readIcon(bytes);
            });
            break;
        case PictureKind::Jpeg:
            d->jpeg = source.read([](const PictureFile* file, const QByteArray& bytes) {
                return JpegImage(file ? jpegFileBytes(*file) : bytes);
            });
            break;
        }
    } catch (const std::bad_alloc&) {
        throw outOfMemory();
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
