/*
 * Maps a file extension to the format that reads it. pictureFileExtension yields the text without
 * its dot, the form in which find compares it with the rows.
 */
#include "platform/graphics/picture_format_registry.h"

namespace platform {

void PictureFormatRegistry::add(PictureFormat format) {
    rows_.push_back(std::move(format));
}

// The result points into rows_, so it is good only until the next add, which may move the rows.
const PictureFormat* PictureFormatRegistry::find(const QString& extension) const {
    // Searching backwards lets a row added later for "bmp" take the place of the built-in one.
    for (auto row = rows_.rbegin(); row != rows_.rend(); ++row) {
        if (row->extension.compare(extension, Qt::CaseInsensitive) == 0) return &*row;
    }
    return nullptr;
}

PictureFormatRegistry& pictureFormatRegistry() {
    static PictureFormatRegistry registry = [] {
        PictureFormatRegistry r;
        r.add({QStringLiteral("wmf"), QStringLiteral("Metafiles"), PictureKind::Metafile});
        r.add({QStringLiteral("emf"), QStringLiteral("Enhanced Metafiles"),
               PictureKind::EnhancedMetafile});
        r.add({QStringLiteral("ico"), QStringLiteral("Icons"), PictureKind::Icon});
        r.add({QStringLiteral("bmp"), QStringLiteral("Bitmaps"), PictureKind::Bitmap});
        // The JPEG rows come last, as the platform adds them after its own formats.
        r.add({QStringLiteral("jpeg"), QStringLiteral("JPEG Image File"), PictureKind::Jpeg});
        r.add({QStringLiteral("jpg"), QStringLiteral("JPEG Image File"), PictureKind::Jpeg});
        return r;
    }();
    return registry;
}

QString pictureFileExtension(const QString& path) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    // A dot in a folder name does not count: "a.b/c" has its dot at 1 and its slash at 3, so the
    // result is empty.
    if (dot < 0 || dot < slash) return QString();
    return path.mid(dot + 1);
}

} // namespace platform
