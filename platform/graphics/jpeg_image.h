#pragma once
// A JPEG picture: the file's bytes and header facts from the load, and the
// raster, decoded once at the first drawing. After a fatal decoder error it
// keeps what was decoded before the fault and never decodes again.

#include "platform/graphics/jpeg_codec.h"

#include <QByteArray>
#include <QImage>

namespace platform {

class JpegImage {
public:
    // Reads the header unless the file is empty; a header that does not parse
    // throws JpegError "JPEG error #%d".
    explicit JpegImage(QByteArray bytes);
    // Throws that JpegError already when a file's first bytes are not a JPEG
    // file's start, so that the rest need not be read.
    static void checkSignature(const QByteArray& start);

    int width() const { return header_.width; }
    int height() const { return header_.height; }

    // Decode on the first call; its error (JpegError, or ResourceError for a
    // raster beyond the limit or out of memory) is thrown from that call only.
    const QImage& raster();   // Format_Indexed8 in the 8-bit cases, else RGB32
    const QImage& drawable(); // always RGB32

private:
    void decodeOnce();
    void decode();

    QByteArray bytes_;
    jpeg::Header header_;
    bool decoded_ = false;
    QImage raster_;
    QImage drawable_; // a copy of raster_ made once, in the 8-bit cases
};

} // namespace platform
