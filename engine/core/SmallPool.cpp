/*
 * Serves small blocks from one free list per size class and passes larger ones to the heap. The
 * link to the next free block is stored in the free block itself, and no size is recorded, so Free
 * must be given the same byte count as Allocate to reach the right list.
 */
#include "engine/core/SmallPool.h"

#include <new>

namespace tw {

SmallPool::~SmallPool() {
    for (void* c : chunks_) ::operator delete(c);
}

void* SmallPool::Allocate(size_t bytes) {
    if (bytes == 0) bytes = 1;
    if (bytes > kMaxBlock) return ::operator new(bytes);
    size_t k = ClassOf(bytes);
    if (!free_[k]) Refill(k);
    FreeBlock* b = free_[k];
    free_[k] = b->next;
    return b;
}

void SmallPool::Free(void* block, size_t bytes) noexcept {
    if (!block) return;
    if (bytes == 0) bytes = 1;
    if (bytes > kMaxBlock) {
        ::operator delete(block);
        return;
    }
    size_t k = ClassOf(bytes);
    auto* b = static_cast<FreeBlock*>(block);
    // The block freed last is the first to be handed out again.
    b->next = free_[k];
    free_[k] = b;
}

// Carves a new chunk into blocks of one size, threaded onto that size's free list in address order.
void SmallPool::Refill(size_t sizeClass) {
    const size_t block = sizeClass * kGranule;
    const size_t count = kChunkBytes / block;
    auto* chunk = static_cast<unsigned char*>(::operator new(count* block));
    chunks_.push_back(chunk);
    // Counting down pushes the highest address first: with three blocks the order is 2, 1, 0,
    // leaving block 0 at the head.
    for (size_t i = count; i-- > 0;) {
        auto* b = reinterpret_cast<FreeBlock*>(chunk + i * block);
        b->next = free_[sizeClass];
        free_[sizeClass] = b;
    }
}

size_t SmallPool::freeBlocks() const {
    size_t n = 0;
    for (const FreeBlock* head : free_)
        for (const FreeBlock* b = head; b; b = b->next) ++n;
    return n;
}

SmallPool& SmallPool::Shared() {
    // Never deleted, so objects destroyed during static teardown can still return their blocks.
    static SmallPool* pool = new SmallPool;
    return *pool;
}

#if defined(__SANITIZE_ADDRESS__)
// Under AddressSanitizer each block is its own heap allocation, so the tool can track it
// individually.
#define TW_POOL_TO_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TW_POOL_TO_HEAP 1
#endif
#endif

#if defined(TW_POOL_TO_HEAP)
void* PoolAllocate(size_t bytes) { return ::operator new(bytes); }
void PoolFree(void* block, size_t) noexcept { ::operator delete(block); }
#else
void* PoolAllocate(size_t bytes) { return SmallPool::Shared().Allocate(bytes); }
void PoolFree(void* block, size_t bytes) noexcept { SmallPool::Shared().Free(block, bytes); }
#endif

} // namespace tw
