/*
 * Checks the block pool at three levels: a freed block is reused for requests of its size class,
 * live blocks do not overlap and are counted, and the chunks of a closed arena pass to a later
 * one. Allocation goes to the arena named by the ArenaScope in force, and release() must be told a
 * size of the same class as the one requested.
 */
#include "engine/BlockPool.h"

#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace {

using engine::pool::ArenaScope;

// A scene's arena, closed at the end of the test like an unloaded scene's.
struct OpenArena {
    engine::pool::Arena* arena = engine::pool::openArena();
    ~OpenArena() { engine::pool::closeArena(arena); }
};

TEST(BlockPoolTest, ReleasedBlockIsHandedOutAgainForTheSameSize) {
    // Declared before the scope, so it is destroyed after it: the arena closes once it is no
    // longer the current one.
    OpenArena a;
    ArenaScope scope(a.arena, nullptr);
    struct Case {
        std::size_t bytes;
        std::size_t sameClassAs; // another request that shares its block size
    };
    // Each pair rounds up to the same multiple of 16: 1 and 16 to 16, 17 and 32 to 32, 200 and 208
    // to 208, 1024 and 1009 to 1024.
    for (const Case c : {Case{1, 16}, Case{17, 32}, Case{200, 208}, Case{1024, 1009}}) {
        SCOPED_TRACE(c.bytes);
        void* first = engine::pool::allocate(c.bytes);
        engine::pool::release(first, c.bytes);
        void* again = engine::pool::allocate(c.sameClassAs);
        EXPECT_EQ(again, first);
        void* other = engine::pool::allocate(c.bytes + engine::pool::kGranule);
        EXPECT_NE(other, first); // a bigger size never takes the smaller block
        engine::pool::release(other, c.bytes + engine::pool::kGranule);
        engine::pool::release(again, c.sameClassAs);
    }
}

TEST(BlockPoolTest, BlocksAreAlignedDistinctAndCounted) {
    OpenArena a;
    ArenaScope scope(a.arena, nullptr);
    // The counter may already include other blocks, so the test compares differences.
    const auto before = engine::pool::stats().liveBlocks;
    std::set<char*> seen;
    std::vector<char*> blocks;
    for (int i = 0; i < 5000; ++i) {
        auto* block = static_cast<char*>(engine::pool::allocate(48));
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % engine::pool::kGranule, 0u);
        block[0] = block[47] = static_cast<char>(i); // the whole block is usable
        blocks.push_back(block);
        seen.insert(block);
    }
    EXPECT_EQ(seen.size(), blocks.size());
    // Two 48-byte blocks overlap when each begins before the other ends: offsets 0 and 32 would, 0
    // and 48 do not.
    for (std::size_t i = 1; i < blocks.size(); ++i)
        ASSERT_FALSE(blocks[i] < blocks[i - 1] + 48 && blocks[i - 1] < blocks[i] + 48);
    EXPECT_EQ(engine::pool::stats().liveBlocks, before + 5000);
    for (char* block : blocks)
        engine::pool::release(block, 48);
    EXPECT_EQ(engine::pool::stats().liveBlocks, before);
}

TEST(BlockPoolTest, ClosedArenaHandsItsChunksToTheNextOneOnceEmpty) {
    constexpr int kBlocks = 4000; // 4000 x 64 bytes: a few chunks
    std::vector<void*> blocks;
    std::set<std::uintptr_t> chunks;
    // Dropping the low 16 bits groups addresses by 64 KiB. The 256000 bytes used here therefore
    // spread over at least four groups.
    auto chunkOf = [](void* p) { return reinterpret_cast<std::uintptr_t>(p) >> 16; };
    auto* first = engine::pool::openArena();
    {
        ArenaScope scope(first, nullptr);
        for (int i = 0; i < kBlocks; ++i) {
            blocks.push_back(engine::pool::allocate(64));
            chunks.insert(chunkOf(blocks.back()));
        }
    }
    const auto cachedBefore = engine::pool::stats().cachedChunks;
    engine::pool::closeArena(first);
    // Blocks still held (objects kept across a load) keep their chunks out of the cache.
    EXPECT_EQ(engine::pool::stats().cachedChunks, cachedBefore);
    for (void* block : blocks)
        engine::pool::release(block, 64);
    // At least, not exactly: the arena may have held chunks that none of these blocks came from.
    EXPECT_GE(engine::pool::stats().cachedChunks, cachedBefore + chunks.size());

    const auto reserved = engine::pool::stats().reservedBytes;
    auto* second = engine::pool::openArena();
    {
        ArenaScope scope(second, nullptr);
        std::size_t reused = 0;
        blocks.clear();
        for (int i = 0; i < kBlocks; ++i) {
            blocks.push_back(engine::pool::allocate(64));
            reused += chunks.count(chunkOf(blocks.back()));
        }
        // Each block must lie in a chunk seen in the first arena, and reservedBytes below confirms
        // that no new memory was reserved.
        EXPECT_EQ(reused, static_cast<std::size_t>(kBlocks));
        for (void* block : blocks)
            engine::pool::release(block, 64);
    }
    engine::pool::closeArena(second);
    EXPECT_EQ(engine::pool::stats().reservedBytes, reserved);
}

} // namespace
