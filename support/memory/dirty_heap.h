#pragma once
// Leaves the allocator's free memory holding a chosen byte, so that memory a
// decoder takes without writing it shows up as pixels that differ between two
// decodes of the same file.

namespace testsupport {

// Allocates blocks of every size up to a megabyte, fills them with
// `byte` and frees them again.
void dirtyHeap(unsigned char byte);

} // namespace testsupport
