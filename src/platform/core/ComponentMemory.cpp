/*
 * Serves component memory from one pool per 8-byte size step, up to 512 bytes, and sends other
 * sizes to the global heap. A pool first reuses its freed blocks, then cuts new ones from the
 * current 64 KiB chunk. Free finds the pool from the size alone, so it must be given the size used
 * for the allocation.
 */
#include "platform/core/ComponentMemory.h"

#include <array>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

namespace platform {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

constexpr std::size_t kGranule = 8;
constexpr std::size_t kLargestPooled = 512;
constexpr std::size_t kChunkBytes = 64 * 1024;

// The link is written into the freed block itself, so the free list needs no memory of its own.
struct FreeBlock {
    FreeBlock* next;
};

class SizeClass {
public:
    void* Allocate(std::size_t blockSize) {
        if (free_) {
            FreeBlock* block = free_;
            free_ = block->next;
            return block;
        }
        // Any tail too short for a block is left unused: 48-byte blocks fill 65520 of a chunk's
        // 65536 bytes.
        if (remaining_ < blockSize) Grow();
        void* block = cursor_;
        cursor_ += blockSize;
        remaining_ -= blockSize;
        return block;
    }
    void Free(void* block) {
        auto* b = static_cast<FreeBlock*>(block);
        b->next = free_;
        free_ = b;
    }

private:
    void Grow() {
        chunks_.push_back(std::make_unique<std::byte[]>(kChunkBytes));
        cursor_ = chunks_.back().get();
        remaining_ = kChunkBytes;
    }
    std::vector<std::unique_ptr<std::byte[]>> chunks_;
    std::byte* cursor_ = nullptr;
    std::size_t remaining_ = 0;
    FreeBlock* free_ = nullptr;
};

// Never destroyed: components may be freed during static destruction.
std::array<SizeClass, kLargestPooled / kGranule>& Classes() {
    static auto* classes = new std::array<SizeClass, kLargestPooled / kGranule>();
    return *classes;
}

std::size_t ClassIndex(std::size_t size) {
    // Rounds up to whole granules, then counts from zero: 48 gives 5, 50 gives 6 (56-byte blocks),
    // 512 gives 63, the last slot. Size 0 would wrap around, so callers divert it first.
    return (size + kGranule - 1) / kGranule - 1;
}

}  // namespace

void* ComponentMemory::Allocate(std::size_t size) {
    if (!kPooled || size == 0 || size > kLargestPooled) return ::operator new(size);
    std::size_t index = ClassIndex(size);
    return Classes()[index].Allocate((index + 1) * kGranule);
}

void ComponentMemory::Free(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (!kPooled || size == 0 || size > kLargestPooled) {
        ::operator delete(block);
        return;
    }
    Classes()[ClassIndex(size)].Free(block);
}

}  // namespace platform
