#pragma once
// Windows: the one call through which picture files are read, so that a test
// can stand in for it, for instance to hold a read while it tries what other
// programs may do to the file meanwhile.

#include <cstdint>

namespace platform {

// One read of up to count bytes (count > 0) at offset from an open file
// handle: how many it read, 0 at the end of the file, or -1 when it failed.
using HandleRead = std::int64_t (*)(void* handle, char* out, std::int64_t count,
                                    std::int64_t offset);

// ReadFile at the offset, as a HandleRead.
std::int64_t systemReadAt(void* handle, char* out, std::int64_t count, std::int64_t offset);

// systemReadAt, or what setHandleRead() put in its place.
std::int64_t readHandleAt(void* handle, char* out, std::int64_t count, std::int64_t offset);

// Replaces systemReadAt for every later readHandleAt(); nullptr restores it.
void setHandleRead(HandleRead read);

} // namespace platform
