// Raster memory: a large raster lies in a mapping of its own that the kernel
// may back with huge pages, from a huge-page boundary, and is unmapped with
// the last copy of its image; a small one is ordinary heap memory.

#include "platform/graphics/raster_memory.h"

#include <QFile>
#include <QImage>
#include <QString>
#include <cstdint>
#include <gtest/gtest.h>

namespace {

// The VmFlags line of the mapping of /proc/self/smaps that holds address,
// "(none)" when no mapping does; empty when smaps cannot be read.
QString flagsOfMappingAt(const void* address) {
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly)) return QString();
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    bool inside = false;
    for (const QByteArray& line : smaps.readAll().split('\n')) {
        const int dash = line.indexOf('-');
        const int space = line.indexOf(' ');
        if (dash > 0 && space > dash) {
            bool ok1 = false, ok2 = false;
            const auto from = line.left(dash).toULongLong(&ok1, 16);
            const auto to = line.mid(dash + 1, space - dash - 1).toULongLong(&ok2, 16);
            if (ok1 && ok2) {
                inside = at >= from && at < to;
                continue;
            }
        }
        if (inside && line.startsWith("VmFlags:"))
            return QString::fromLatin1(line.mid(8)).trimmed();
    }
    return QStringLiteral("(none)");
}

TEST(RasterMemory, ALargeRasterTakesMemoryForHugePagesAndGivesItBack) {
    const void* pixels = nullptr;
    {
        QImage raster = platform::newRaster(3001, 2000, QImage::Format_RGB32);
        ASSERT_FALSE(raster.isNull());
        EXPECT_EQ(raster.size(), QSize(3001, 2000));
        EXPECT_EQ(raster.bytesPerLine(), 3001 * 4);
        pixels = raster.constBits();
        const QString flags = flagsOfMappingAt(pixels);
        if (flags.isEmpty()) GTEST_SKIP() << "/proc/self/smaps cannot be read here";
        // "hg": advised for huge pages.
        EXPECT_TRUE(flags.split(u' ').contains(u"hg")) << flags.toStdString();
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(pixels) % (std::uintptr_t(2) << 20), 0u);
        raster.fill(0x12345678);
        const QImage copy = raster; // shares, and keeps the memory alive
        raster = QImage();
        EXPECT_EQ(copy.pixel(3000, 1999), 0xff345678u);
        EXPECT_EQ(flagsOfMappingAt(pixels), flags);
    }
    EXPECT_EQ(flagsOfMappingAt(pixels), QStringLiteral("(none)"));

    const QImage small = platform::newRaster(100, 100, QImage::Format_RGB32);
    ASSERT_FALSE(small.isNull());
    EXPECT_FALSE(flagsOfMappingAt(small.constBits()).split(u' ').contains(u"hg"));
}

} // namespace
