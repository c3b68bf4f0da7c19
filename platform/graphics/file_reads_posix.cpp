/*
 * Sends reads through one atomic function pointer, where null stands for pread(2) itself.
 */
#include "platform/graphics/file_reads.h"

#include <atomic>
#include <unistd.h>

namespace platform {

namespace {

std::atomic<PositionalRead> standIn{nullptr};

} // namespace

ssize_t readAt(int fd, void* buffer, size_t count, off_t offset) {
    // Loaded once, so the null test and the call use the same pointer.
    const PositionalRead read = standIn.load(std::memory_order_acquire);
    return read ? read(fd, buffer, count, offset) : ::pread(fd, buffer, count, offset);
}

void setPositionalRead(PositionalRead read) {
    standIn.store(read, std::memory_order_release);
}

} // namespace platform
