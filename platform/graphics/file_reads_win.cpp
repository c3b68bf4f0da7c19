/*
 * Reads from a Windows file handle at a stated offset, through one replaceable function pointer
 * that falls back to ReadFile.
 */
#include "platform/graphics/file_reads_win.h"

#include <algorithm>
#include <atomic>
#include <windows.h>

namespace platform {

namespace {

std::atomic<HandleRead> standIn{nullptr};

} // namespace

std::int64_t systemReadAt(void* handle, char* out, std::int64_t count, std::int64_t offset) {
    // Each read says where it starts, as pread does: no shared position.
    OVERLAPPED at = {};
    at.Offset = DWORD(offset & 0xFFFFFFFF);
    at.OffsetHigh = DWORD(offset >> 32);
    // Keeps the size within a DWORD: a count of 4 GiB would otherwise become 0. One call may
    // therefore read less than count.
    const DWORD want = DWORD(std::min<std::int64_t>(count, 1 << 30));
    DWORD got = 0;
    if (!::ReadFile(handle, out, want, &got, &at)) return -1;
    return got;
}

std::int64_t readHandleAt(void* handle, char* out, std::int64_t count, std::int64_t offset) {
    // Loaded once: a second load could yield null after the test.
    const HandleRead read = standIn.load(std::memory_order_acquire);
    return (read ? read : systemReadAt)(handle, out, count, offset);
}

void setHandleRead(HandleRead read) {
    standIn.store(read, std::memory_order_release);
}

} // namespace platform
