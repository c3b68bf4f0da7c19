/*
 * Holds at most one large raster between pictures. keepRasterForReuse() stores it and starts a
 * timer that drops it; reusableRaster() empties the slot and returns that raster or a new one. A
 * mutex guards the slot and its generation count.
 */
#include "platform/graphics/raster_pool.h"

#include "platform/graphics/raster_memory.h"

#include <QCoreApplication>
#include <QTimer>
#include <cstdint>
#include <mutex>

namespace platform {

namespace {

struct Pool {
    std::mutex mutex;
    QImage kept;
    std::uint64_t generation = 0; // which keep the release timer belongs to
};

Pool& pool() {
    static Pool instance;
    return instance;
}

} // namespace

void keepRasterForReuse(QImage raster) {
    // The caller has to move its image in: a copy it still holds makes the raster shared, and it
    // is not kept.
    if (!raster.isDetached() || raster.sizeInBytes() < kLargeRasterBytes) return;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return;
    Pool& p = pool();
    QImage dropped; // released outside the lock
    std::uint64_t generation = 0;
    {
        const std::lock_guard lock(p.mutex);
        dropped = std::move(p.kept);
        p.kept = std::move(raster);
        generation = ++p.generation;
    }
    QTimer::singleShot(kRasterKeptMs, app, [generation] {
        Pool& p = pool();
        // Declared before the lock, so destroyed after it: the memory is freed with the mutex
        // released.
        QImage released;
        const std::lock_guard lock(p.mutex);
        // With rasters kept at 0 and 600 ms, the first timer finds generation 2 instead of 1 and
        // leaves the newer raster its full time.
        if (p.generation == generation) released = std::move(p.kept);
    });
}

QImage reusableRaster(int width, int height, QImage::Format format) {
    Pool& p = pool();
    QImage taken;
    {
        const std::lock_guard lock(p.mutex);
        taken = std::move(p.kept);
        p.kept = QImage();
    }
    // A raster of another size is released before new memory is taken.
    if (!taken.isNull() && taken.width() == width && taken.height() == height &&
        taken.format() == format && taken.isDetached())
        return taken;
    taken = QImage();
    return newRaster(width, height, format);
}

} // namespace platform
