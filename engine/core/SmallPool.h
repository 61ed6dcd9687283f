#pragma once
// SmallPool: free lists of fixed-size blocks for the engine's many small objects that come and go
// every few frames (game objects, components, routine frames). A freed block goes back on the list
// of its size and the next object of that size takes it, so a scene that keeps making and
// destroying pieces stops asking the heap once it has run for a while. Single-threaded, like the
// world. Blocks are rounded up to 16 bytes; larger requests than kMaxBlock go to the heap.
//
//   void* p = tw::SmallPool::Shared().Allocate(sizeof(Thing));
//   tw::SmallPool::Shared().Free(p, sizeof(Thing));          // the same size it was allocated with
//
// The engine reaches the shared pool through PoolAllocate / PoolFree. Under AddressSanitizer those
// pass straight to the heap, so that a use after free or a leak of a pooled object is still found.
#include <array>
#include <cstddef>
#include <vector>

namespace tw {

class SmallPool {
public:
    static constexpr size_t kGranule = 16;
    static constexpr size_t kMaxBlock = 1024;
    static constexpr size_t kChunkBytes = 16 * 1024;

    SmallPool() = default;
    ~SmallPool();
    SmallPool(const SmallPool&) = delete;
    SmallPool& operator=(const SmallPool&) = delete;

    void* Allocate(size_t bytes);
    void Free(void* block, size_t bytes) noexcept;
    // Blocks waiting on the free lists (a test's view of reuse).
    size_t freeBlocks() const;
    // Heap allocations made for chunks so far.
    size_t chunks() const { return chunks_.size(); }

    // The process-wide pool; never destroyed, so objects freed during exit still find it.
    static SmallPool& Shared();

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    static size_t ClassOf(size_t bytes) { return (bytes + kGranule - 1) / kGranule; }
    void Refill(size_t sizeClass);

    std::array<FreeBlock*, kMaxBlock / kGranule + 1> free_{};
    std::vector<void*> chunks_;
};

void* PoolAllocate(size_t bytes);
void PoolFree(void* block, size_t bytes) noexcept;

} // namespace tw

namespace tw {

// A standard allocator over the shared pool, for the small vectors every object carries (its
// components, a transform's children), which grow as a template is built.
template <class T>
struct PoolAllocator {
    using value_type = T;
    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) noexcept {}
    T* allocate(size_t n) { return static_cast<T*>(PoolAllocate(n * sizeof(T))); }
    void deallocate(T* p, size_t n) noexcept { PoolFree(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const PoolAllocator<U>&) const noexcept {
        return true;
    }
};

template <class T>
using PooledVector = std::vector<T, PoolAllocator<T>>;

} // namespace tw
