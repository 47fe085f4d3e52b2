// The pool the engine's objects come from.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "engine/core/Pool.h"
#include "engine/core/Routine.h"
#include "tests/core/Probe.h"

namespace {

using namespace coretest;
using engine::GameObject;
using engine::Pool;
using engine::World;


bool aligned(const void* p) { return reinterpret_cast<std::uintptr_t>(p) % Pool::kAlign == 0; }

// Blocks are handed out by size class, so a block released as 40 bytes can come back for a request
// of 1 byte but not for one of kAlign + 1. The caller passes the size again on release, and it
// must fall in the class the block was taken from.
TEST(Pools, AFreedBlockGoesToTheNextObjectOfItsSizeOnly) {
    Pool pool(4096);
    void* a = pool.allocate(40);
    void* neighbour = pool.allocate(40);
    pool.release(a, 40);
    EXPECT_EQ(pool.freeBlocks(40), 1u);
    EXPECT_NE(pool.allocate(Pool::kAlign + 1), a);  // the next size class
    EXPECT_EQ(pool.allocate(1), a);                 // sizes up to one block share the class
    EXPECT_EQ(pool.freeBlocks(40), 0u);
    EXPECT_NE(pool.allocate(40), neighbour);
}

TEST(Pools, EverySizeIsAlignedAndKeepsItsWholeBlock) {
    Pool pool(8192);
    struct Block {
        unsigned char* at;
        size_t bytes;
    };
    std::vector<Block> blocks;
    // Sizes sit on and beside powers of two, where rounding up to a block is easiest to get wrong.
    // Twenty sizes in five copies make 100 blocks, so the fill value blocks.size() % 251 runs from
    // 0 to 99 and differs for each block.
    for (size_t bytes : {1, 2, 7, 8, 15, 16, 17, 31, 33, 63, 64, 65, 100, 255, 256, 257, 500, 1000, 1023, 1024})
        for (int copy = 0; copy < 5; ++copy) {
            auto* at = static_cast<unsigned char*>(pool.allocate(bytes));
            ASSERT_TRUE(aligned(at)) << bytes;
            std::memset(at, static_cast<int>(blocks.size() % 251), bytes);
            blocks.push_back({at, bytes});
        }
    // Had two blocks overlapped, the later fill would show in the earlier one.
    for (size_t i = 0; i < blocks.size(); ++i)
        for (size_t k = 0; k < blocks[i].bytes; ++k)
            ASSERT_EQ(blocks[i].at[k], i % 251) << "block " << i << " of " << blocks[i].bytes << " bytes, byte " << k;
    for (const Block& b : blocks) pool.release(b.at, b.bytes);
}

TEST(Pools, GrowingLeavesLiveBlocksWhereTheyAre) {
    Pool pool(4096);
    std::vector<int*> live;
    for (int i = 0; i < 2000; ++i) {
        auto* p = static_cast<int*>(pool.allocate(96));
        *p = i;
        live.push_back(p);
    }
    // 2000 blocks of 96 bytes need at least 192,000 bytes, about 47 times 4096, so the count has
    // to pass 40.
    EXPECT_GT(pool.chunkCount(), 40u);
    for (int i = 0; i < 2000; ++i) {
        ASSERT_EQ(*live[static_cast<size_t>(i)], i);
        ASSERT_TRUE(pool.owns(live[static_cast<size_t>(i)]));
    }
    // Freed and asked for again, the same blocks come back and no chunk is added.
    const size_t chunks = pool.chunkCount();
    for (int* p : live) pool.release(p, 96);
    // A set, because the blocks may come back in a different order from the one they were released
    // in.
    std::set<int*> again;
    for (int i = 0; i < 2000; ++i) again.insert(static_cast<int*>(pool.allocate(96)));
    EXPECT_EQ(again, std::set<int*>(live.begin(), live.end()));
    EXPECT_EQ(pool.chunkCount(), chunks);
}

TEST(Pools, BigObjectsGoToTheHeap) {
    Pool pool(4096);
    void* big = pool.allocate(Pool::kLargest + 1);
    EXPECT_FALSE(pool.owns(big));
    // No chunk exists even now: an empty pool reserves none, and this request bypasses it.
    EXPECT_EQ(pool.chunkCount(), 0u);
    pool.release(big, Pool::kLargest + 1);
}

struct Big : engine::Component {
    char payload[2048] = {};
};

// Never finishes by itself, so its frame stays allocated until the routine is stopped or dropped.
engine::Routine idle() {
    for (;;) co_await engine::nextFrame();
}

TEST(Pools, ObjectsComponentsAndRoutinesComeFromTheSharedPool) {
    World world;
    GameObject& o = world.createObject("o");
    Marker& m = o.addComponent<Marker>();
    engine::Routine routine = idle();
    const Pool& pool = Pool::shared();
    EXPECT_TRUE(pool.owns(&o));
    EXPECT_TRUE(pool.owns(&m));
    EXPECT_TRUE(pool.owns(routine.handle.address()));
    EXPECT_FALSE(pool.owns(&o.addComponent<Big>()));
}

TEST(Pools, RecycledObjectsAreReusedSoThePoolStopsGrowing) {
    World world;
    size_t chunksAfterFirstRound = 0;
    for (int round = 0; round < 6; ++round) {
        std::vector<GameObject*> roots;
        for (int i = 0; i < 3000; ++i) {
            GameObject& o = world.createObject("piece");
            o.addComponent<Marker>().startRoutine(idle());
            world.createObject("child", &o).addComponent<Marker>();
            roots.push_back(&o);
        }
        world.frame(kFrame);
        for (GameObject* o : roots) world.destroy(*o);
        // destroy only marks the objects; the end of this frame frees 6000 of them with their
        // markers and routines, ready for the next round.
        world.frame(kFrame);
        // The shared pool may already hold chunks from other tests, so growth is measured against
        // the count after round one, not against a fixed number.
        if (round == 0) chunksAfterFirstRound = Pool::shared().chunkCount();
    }
    EXPECT_EQ(Pool::shared().chunkCount(), chunksAfterFirstRound);
    // The next object takes the block the last one freed.
    GameObject& a = world.createObject("a");
    // Kept as a bare address, since a is freed by the frame below and may not be read afterwards.
    GameObject* at = &a;
    world.destroy(a);
    world.frame(kFrame);
    EXPECT_EQ(&world.createObject("b"), at);
}

}  // namespace
