#pragma once
// A picture as a value: a bitmap read whole at load, or a JPEG picture that keeps
// the file's bytes and decodes them once, at its first drawing. Copies are
// independent in meaning and share unchanged pixel memory.

#include <QImage>
#include <QString>
#include <memory>

namespace platform {

class Picture {
public:
    // An empty picture: no format, 0 x 0, draws nothing.
    Picture();
    ~Picture();
    Picture(const Picture&);
    Picture& operator=(const Picture&);
    Picture(Picture&&) noexcept;
    Picture& operator=(Picture&&) noexcept;

    // Loads a file, the decoder chosen by its extension through the format
    // registry. Throws GraphicError (or a kind of it) with the user-facing message.
    static Picture fromFile(const QString& path);
    // A bitmap picture holding the given raster (for pictures made in code).
    static Picture fromImage(const QImage& image);

    bool isEmpty() const;
    int width() const;
    int height() const;

    // The raster in the form it is drawn (RGB32, or ARGB32_Premultiplied where
    // the source has transparency). A JPEG picture is decoded here the first
    // time; a fatal decoder error throws JpegError that once, and from then on
    // this returns what was decoded before the fault (possibly a null image).
    // Copies taken after the first call share the result and never decode.
    const QImage& drawable() const;

private:
    struct Data;
    std::shared_ptr<Data> d_;
};

} // namespace platform
