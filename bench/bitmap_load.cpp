// Loads one bitmap file the way the chooser does, for counting the read calls
// it takes (bench/bitmap_reads.sh); with "write", first writes a 24-bit
// bitmap of the given size there.
//
//   bitmap_load FILE
//   bitmap_load write FILE WIDTH HEIGHT

#include "platform/base/errors.h"
#include "platform/graphics/picture_file.h"
#include "platform/graphics/raster_reader.h"

#include <QImage>
#include <QString>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc == 5 && QByteArrayView(argv[1]) == "write") {
        QImage image(std::atoi(argv[3]), std::atoi(argv[4]), QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                row[x] = qRgb(x * 7, y * 3, (x ^ y) & 0xff);
        }
        return image.save(QString::fromLocal8Bit(argv[2]), "bmp") ? 0 : 1;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: bitmap_load FILE | bitmap_load write FILE WIDTH HEIGHT\n");
        return 2;
    }
    try {
        const platform::PictureFile file(QString::fromLocal8Bit(argv[1]));
        const QImage image = platform::readBitmap(file);
        std::printf("%d x %d\n", image.width(), image.height());
    } catch (const platform::Error& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
