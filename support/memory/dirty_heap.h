#pragma once
// Leaves the allocator's free memory holding a chosen byte, so that memory a
// decoder takes without writing it shows up as pixels that differ between two
// decodes of the same file.

#include <cstddef>

namespace testsupport {

// Allocates blocks of every size up to `largest` (a quarter apart), fills
// them with `byte` and frees them again. Allocators map their largest blocks
// afresh, zeroed: those need no dirtying.
void dirtyHeap(unsigned char byte, std::size_t largest = std::size_t(1) << 20);

} // namespace testsupport
