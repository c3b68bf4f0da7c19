#include "support/memory/dirty_heap.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace testsupport {

void dirtyHeap(unsigned char byte) {
    std::vector<void*> blocks;
    // Several of each size, so that the allocator's bins and caches for that
    // size all hold the byte.
    for (std::size_t size = 16; size <= (std::size_t(1) << 20); size += size / 4 + 16) {
        for (int i = 0; i < 4; ++i) {
            void* block = std::malloc(size);
            if (!block) break;
            std::memset(block, byte, size);
            blocks.push_back(block);
        }
    }
    for (auto it = blocks.rbegin(); it != blocks.rend(); ++it)
        std::free(*it);
}

} // namespace testsupport
