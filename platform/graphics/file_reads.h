#pragma once
// The one call through which picture files are read, so that a test can stand
// in for a file system that returns less than a file's stated size.

#include <sys/types.h>

namespace platform {

// pread(2)'s signature and meaning.
using PositionalRead = ssize_t (*)(int fd, void* buffer, size_t count, off_t offset);

// pread(2), or what setPositionalRead() put in its place.
ssize_t readAt(int fd, void* buffer, size_t count, off_t offset);

// Replaces pread(2) for every later readAt(); nullptr restores it.
void setPositionalRead(PositionalRead read);

} // namespace platform
