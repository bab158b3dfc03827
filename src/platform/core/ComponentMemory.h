#pragma once
// Where components live in memory.
//
// Components are allocated from pools by size class, in large chunks, away from the game
// objects and transforms they hang on. The per-frame Update walk then streams through memory
// in allocation order instead of hopping between object headers, which is most of the cost
// of dispatching a small Update. Freed blocks are reused by the next component of their size;
// chunks are kept for the life of the process. Main thread only, like the object model.
//
// Under AddressSanitizer the pools step aside and every component is an ordinary heap block,
// so use-after-free stays visible.

#include <cstddef>

namespace platform {

class ComponentMemory {
public:
    static void* Allocate(std::size_t size);
    static void Free(void* block, std::size_t size) noexcept;
};

}  // namespace platform
