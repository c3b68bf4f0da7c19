/*
 * Loads a picture from a folder entry and gives out its size and pixels. The extension picks the
 * format first; then the worker opens the file and runs that format's reader, and the result is
 * attached to a Picture only once that has succeeded. Bitmaps and icons arrive ready to draw,
 * whereas a JPEG has only its header parsed until drawable() or raster() is called.
 */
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

namespace platform {

// Whether jpeg holds a value decides which member the accessors use; image stays null for a JPEG
// picture.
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
    // An empty file passes this check and becomes a JPEG picture of 0 x 0.
    JpegImage::checkSignature(file.read(0, 2));
    return file.read(0, file.size());
}

// What readFrom gives for the entry opened relative to its folder, opened and
// read on the worker.
template <class ReadFrom> auto read(const FolderFile& entry, ReadFrom readFrom) {
    using Result = std::invoke_result_t<ReadFrom, const PictureFile&>;
    // The job captures copies, so it does not depend on the caller's frame if the wait is given
    // up.
    return offGuiThread<Result>([entry, readFrom] {
        const PictureFile file(*entry.folder, entry.name);
        return readFrom(file);
    });
}

} // namespace

Picture::Picture() = default;
Picture::~Picture() = default;
Picture::Picture(const Picture&) = default;
Picture& Picture::operator=(const Picture&) = default;
Picture::Picture(Picture&&) noexcept = default;
Picture& Picture::operator=(Picture&&) noexcept = default;

Picture Picture::fromFile(const FolderFile& file) {
    // Tested here because the job dereferences the folder.
    if (!file.folder) throw FileOpenError(QStringLiteral("Cannot open file %1").arg(file.name));
    return decode(file, formatFor(pictureFileExtension(file.name)));
}

Picture Picture::decode(const FolderFile& entry, const PictureFormat& format) {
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
            d->image = read(entry, [](const PictureFile& file) { return readBitmap(file); });
            break;
        case PictureKind::Icon:
            d->image = read(entry, [](const PictureFile& file) {
                return readIcon(file, kMaxPictureFileBytes);
            });
            break;
        case PictureKind::Jpeg:
            d->jpeg =
                read(entry, [](const PictureFile& file) { return JpegImage(jpegFileBytes(file)); });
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
    // No state is attached, so isEmpty() is true for a null raster.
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
    // The JPEG size comes from the header, so asking for it decodes nothing, and it stays the same
    // when a failed decode leaves drawable() with a null image.
    return d_->jpeg ? d_->jpeg->width() : d_->image.width();
}

int Picture::height() const {
    if (!d_) return 0;
    return d_->jpeg ? d_->jpeg->height() : d_->image.height();
}

const QImage& Picture::drawable() const {
    if (!d_) return noImage();
    // Const covers only the pointer: this call may decode and so change the state that copies
    // share. The reference points into that state and lasts only while some copy holds it.
    return d_->jpeg ? d_->jpeg->drawable() : d_->image;
}

const QImage& Picture::raster() const {
    if (!d_) return noImage();
    // Shares one decode with drawable(): if that call already threw the decoder's error, this one
    // returns what was kept without throwing.
    return d_->jpeg ? d_->jpeg->raster() : d_->image;
}

} // namespace platform
