#include "engine/core/SmallPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

namespace tw {
namespace {

// Blocks handed out at once never overlap, are 16-aligned and keep what is written in them, across
// many chunks and sizes; freed, they are handed out again without another chunk.
TEST(SmallPoolTest, BlocksAreDistinctAlignedAndReusedWithoutNewChunks) {
    SmallPool pool;
    const std::vector<size_t> sizes{1, 16, 17, 40, 100, 256, 1000, SmallPool::kMaxBlock};
    struct Block {
        unsigned char* p;
        size_t n;
    };
    std::vector<Block> blocks;
    for (int round = 0; round < 400; ++round)
        for (size_t n : sizes) {
            auto* p = static_cast<unsigned char*>(pool.Allocate(n));
            ASSERT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u) << n;
            std::memset(p, int(blocks.size() & 0xFF), n);
            blocks.push_back({p, n});
        }
    std::vector<Block> sorted = blocks;
    std::sort(sorted.begin(), sorted.end(), [](const Block& a, const Block& b) { return a.p < b.p; });
    for (size_t i = 1; i < sorted.size(); ++i) ASSERT_LE(sorted[i - 1].p + sorted[i - 1].n, sorted[i].p);
    for (size_t i = 0; i < blocks.size(); ++i) ASSERT_EQ(blocks[i].p[blocks[i].n - 1], (unsigned char)(i & 0xFF)) << i;

    const size_t chunks = pool.chunks();
    std::set<unsigned char*> first;
    for (const Block& b : blocks) {
        first.insert(b.p);
        pool.Free(b.p, b.n);
    }
    for (const Block& b : blocks) EXPECT_TRUE(first.count(static_cast<unsigned char*>(pool.Allocate(b.n))));
    EXPECT_EQ(pool.chunks(), chunks);
}

TEST(SmallPoolTest, SizesShareAListOnlyWithinTheirSixteenBytes) {
    SmallPool pool;
    void* a = pool.Allocate(24);
    pool.Free(a, 24);
    void* b = pool.Allocate(48); // another size class: not the freed block
    EXPECT_NE(a, b);
    EXPECT_EQ(pool.Allocate(32), a); // same class as 24 (17..32)
    pool.Free(b, 48);
    EXPECT_EQ(pool.Allocate(33), b);
}

TEST(SmallPoolTest, LargeBlocksGoToTheHeapAndZeroBytesStillGetABlock) {
    SmallPool pool;
    void* big = pool.Allocate(SmallPool::kMaxBlock + 1);
    EXPECT_EQ(pool.chunks(), 0u);
    std::memset(big, 1, SmallPool::kMaxBlock + 1);
    pool.Free(big, SmallPool::kMaxBlock + 1);
    EXPECT_EQ(pool.freeBlocks(), 0u);
    void* none = pool.Allocate(0);
    EXPECT_NE(none, nullptr);
    pool.Free(none, 0);
    pool.Free(nullptr, 8);
    EXPECT_EQ(pool.Allocate(1), none);
}

// The vectors every object carries grow through the pool like any std::vector.
TEST(SmallPoolTest, PooledVectorBehavesAsAVector) {
    PooledVector<int> v;
    for (int i = 0; i < 1000; ++i) v.push_back(i);
    v.erase(std::remove_if(v.begin(), v.end(), [](int x) { return x % 2; }), v.end());
    ASSERT_EQ(v.size(), 500u);
    EXPECT_EQ(v[499], 998);
    PooledVector<int> w = v;
    EXPECT_EQ(w, v);
}

} // namespace
} // namespace tw
