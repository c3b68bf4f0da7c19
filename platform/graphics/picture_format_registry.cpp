/*
 * Finds the kind of picture that a file's extension stands for. pictureFileExtension() takes the
 * extension from a path, and find() looks it up in the rows, which the shared registry fills on
 * its first use.
 */
#include "platform/graphics/picture_format_registry.h"

#include "platform/base/sysutils.h"

namespace platform {

void PictureFormatRegistry::add(PictureFormat format) {
    rows_.push_back(std::move(format));
}

const PictureFormat* PictureFormatRegistry::find(const QString& extension) const {
    // Backwards, so that a row added later for "bmp" hides the built-in one. The pointer returned
    // is good only until the next add(), which may move the rows.
    for (auto row = rows_.rbegin(); row != rows_.rend(); ++row) {
        if (row->extension.compare(extension, Qt::CaseInsensitive) == 0) return &*row;
    }
    return nullptr;
}

void addBuiltInFormats(PictureFormatRegistry& r) {
    r.add({QStringLiteral("wmf"), QStringLiteral("Metafiles"), PictureKind::Metafile});
    r.add({QStringLiteral("emf"), QStringLiteral("Enhanced Metafiles"),
           PictureKind::EnhancedMetafile});
    r.add({QStringLiteral("ico"), QStringLiteral("Icons"), PictureKind::Icon});
    r.add({QStringLiteral("bmp"), QStringLiteral("Bitmaps"), PictureKind::Bitmap});
    // The JPEG rows come last, as the platform adds them after its own formats.
    r.add({QStringLiteral("jpeg"), QStringLiteral("JPEG Image File"), PictureKind::Jpeg});
    r.add({QStringLiteral("jpg"), QStringLiteral("JPEG Image File"), PictureKind::Jpeg});
}

PictureFormatRegistry& pictureFormatRegistry() {
    static PictureFormatRegistry registry = [] {
        PictureFormatRegistry r;
        addBuiltInFormats(r);
        return r;
    }();
    return registry;
}

QString pictureFileExtension(const QString& path) {
    const QString name = ExtractFileName(path);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // "a.tar.gz" gives "gz"; "picture" and "picture." both give an empty string.
    return dot < 0 ? QString() : name.mid(dot + 1);
}

} // namespace platform
