#include "support/memory/dirty_heap.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace testsupport {

void dirtyHeap(unsigned char byte, std::size_t largest) {
    std::vector<void*> blocks;
    // Two of each size, so that a cache and a bin of that size hold the byte.
    for (std::size_t size = 16; size <= largest; size += size / 4 + 16) {
        for (int i = 0; i < 2; ++i) {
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
