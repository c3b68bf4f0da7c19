#pragma once
// The picture-format registry: which decoder reads a file, chosen by the file's
// extension. Rows are searched from the most recently registered back to the
// first, and extensions compare without regard to case.

#include <QString>
#include <vector>

namespace platform {

enum class PictureKind { Metafile, EnhancedMetafile, Icon, Bitmap, Jpeg };

struct PictureFormat {
    QString extension; // without the dot
    QString description;
    PictureKind kind;
};

class PictureFormatRegistry {
public:
    // An empty registry (the application's own is pictureFormatRegistry()).
    PictureFormatRegistry() = default;

    void add(PictureFormat format);
    // The most recently registered row for the extension, or null.
    const PictureFormat* find(const QString& extension) const;

protected:
    std::vector<PictureFormat> rows_; // in the order in which they were registered
};

// Adds the six built-in rows: metafiles, enhanced metafiles, icons, bitmaps,
// then "jpeg" and "jpg".
void addBuiltInFormats(PictureFormatRegistry& registry);

// The application's registry, holding the built-in rows from first use.
PictureFormatRegistry& pictureFormatRegistry();

// The part of a path's name (ExtractFileName) after its last ".", or empty.
QString pictureFileExtension(const QString& path);

} // namespace platform
