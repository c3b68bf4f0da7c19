#pragma once
// A picture as a value: a bitmap read whole at load, or a JPEG picture that keeps
// the file's bytes and decodes them once, at its first drawing. Copies are
// independent in meaning and share unchanged pixel memory.
//
// Nothing changes a picture after its load except the JPEG decode, and that
// gives the same result whoever triggers it. So copies share one state: a copy
// taken before the first drawing shares the decode too, and whichever of them
// is drawn first decodes, and reports a decoder error, once for all of them.
// A picture belongs to one thread at a time: one read on the worker is handed
// to the GUI thread, which owns it from then on. Nothing here is locked.

#include <QImage>
#include <QString>
#include <cstdint>
#include <memory>

namespace platform {

struct FolderFile;
struct PictureFormat;

// The largest JPEG or icon file read, 1 GiB: a file is kept in memory whole,
// and a genuine one within the raster limit compresses its 3 bytes per pixel.
inline constexpr std::int64_t kMaxPictureFileBytes = std::int64_t(1) << 30;

class Picture {
public:
    // An empty picture: no format, 0 x 0, draws nothing.
    Picture();
    ~Picture();
    Picture(const Picture&);
    Picture& operator=(const Picture&);
    Picture(Picture&&) noexcept;
    Picture& operator=(Picture&&) noexcept;

    // Loads the entry of an open folder, opened relative to the folder, the
    // decoder chosen by its extension through the format registry. Throws
    // GraphicError (or a kind of it) with the user-facing message. Never blocks:
    // only a regular file is read, and only as far as its format needs (up to
    // kMaxPictureFileBytes). Called on the GUI thread, the file is read on the
    // worker (worker.h); a wait that the user gives up throws AbortError.
    static Picture fromFile(const FolderFile& file);
    // A bitmap picture holding the given raster (for pictures made in code).
    static Picture fromImage(const QImage& image);

    // True when the picture holds no graphic at all (an empty JPEG file loaded
    // is a JPEG picture of 0 x 0, not an empty picture).
    bool isEmpty() const;
    int width() const;
    int height() const;

    // The raster in the form it is drawn (RGB32, or ARGB32_Premultiplied for
    // an icon or a raster from code with transparency). A JPEG picture is decoded here the first
    // time; a fatal decoder error throws JpegError that once, and from then on
    // this returns what was decoded before the fault (possibly a null image).
    // Copies taken after the first call share the result and never decode.
    const QImage& drawable() const;
    // The pixels as decoded: Format_Indexed8 with the quantiser's palette for a
    // JPEG picture decoded to 8 bits (grayscale files, or a screen of 8 bits or
    // fewer at start-up), otherwise the same image as drawable(). Decodes and
    // throws as drawable() does.
    const QImage& raster() const;

private:
    // Refuses a format that has no decoder before the file is opened, and
    // turns running out of memory into ResourceError.
    static Picture decode(const FolderFile& entry, const PictureFormat& format);

    struct Data;
    std::shared_ptr<Data> d_;
};

} // namespace platform
