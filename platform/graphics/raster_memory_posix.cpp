#include "platform/graphics/raster_memory.h"

#include <cstdint>
#include <new>
#include <sys/mman.h>

namespace platform {

namespace {

// The size of a huge page on x86-64 and arm64 with 4 KiB pages, and the
// alignment that lets the kernel use them from the mapping's first byte.
constexpr std::size_t kHugePage = std::size_t(2) << 20;

struct Mapping {
    void* base;
    std::size_t length;
};

void unmap(void* info) {
    auto* mapping = static_cast<Mapping*>(info);
    ::munmap(mapping->base, mapping->length);
    delete mapping;
}

} // namespace

QImage newRaster(int width, int height, QImage::Format format) {
    if (width <= 0 || height <= 0) return QImage(width, height, format);
    const int depth = QImage::toPixelFormat(format).bitsPerPixel();
    // QImage's own row length: whole 32-bit words.
    const qsizetype bytesPerLine = (qsizetype(width) * depth + 31) / 32 * 4;
    const std::size_t bytes = std::size_t(bytesPerLine) * std::size_t(height);
    if (qsizetype(bytes) < kLargeRasterBytes || bytesPerLine > INT32_MAX)
        return QImage(width, height, format);
    // Mapped a huge page longer, so that the raster can start on a huge-page boundary.
    const std::size_t length = (bytes + kHugePage - 1) / kHugePage * kHugePage + kHugePage;
    void* base =
        ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (base == MAP_FAILED) return QImage();
    auto* mapping = new (std::nothrow) Mapping{base, length};
    if (!mapping) {
        ::munmap(base, length);
        return QImage();
    }
    // The first huge-page boundary in the mapping.
    const std::size_t skip =
        (kHugePage - reinterpret_cast<std::uintptr_t>(base) % kHugePage) % kHugePage;
    uchar* pixels = static_cast<uchar*>(base) + skip;
    // Only a hint: without transparent huge pages the raster is ordinary memory.
    ::madvise(pixels, length - skip, MADV_HUGEPAGE);
    QImage image(pixels, width, height, bytesPerLine, format, unmap, mapping);
    if (image.isNull()) unmap(mapping);
    return image;
}

} // namespace platform
