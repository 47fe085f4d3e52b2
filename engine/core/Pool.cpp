#include "engine/core/Pool.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define POOL_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define POOL_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/asan_interface.h>
#define POOL_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define POOL_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#endif
#endif
#ifndef POOL_POISON
#define POOL_POISON(p, n) ((void)(p), (void)(n))
#define POOL_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace engine {

// A chunk holds at least the largest block, in whole lines.
Pool::Pool(size_t chunkBytes) : chunkBytes_((std::max(chunkBytes, kLargest) + kAlign - 1) / kAlign * kAlign) {}

Pool::~Pool() {
    for (void* chunk : chunks_) {
        POOL_UNPOISON(chunk, chunkBytes_);
        std::free(chunk);
    }
}

Pool& Pool::shared() {
    // Never destroyed: objects freed late at exit still find it.
    static Pool* pool = new Pool();
    return *pool;
}

void* Pool::allocate(size_t bytes) {
    if (bytes == 0) bytes = 1;
    if (bytes > kLargest) return ::operator new(bytes);
    FreeBlock*& head = free_[classOf(bytes)];
    if (!head) return carve(blockBytes(bytes));
    FreeBlock* block = head;
    POOL_UNPOISON(block, blockBytes(bytes));
    head = block->next;
    return block;
}

void Pool::release(void* block, size_t bytes) noexcept {
    if (!block) return;
    if (bytes == 0) bytes = 1;
    if (bytes > kLargest) {
        ::operator delete(block);  // unsized: not every compiler has the sized global form on
        return;
    }
    FreeBlock*& head = free_[classOf(bytes)];
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = head;
    head = freed;
    // A stale pointer into a freed block is reported under the address sanitizer.
    POOL_POISON(block, blockBytes(bytes));
}

size_t Pool::freeBlocks(size_t bytes) const {
    size_t n = 0;
    for (const FreeBlock* b = free_[classOf(bytes)]; b; ++n) {
        POOL_UNPOISON(b, sizeof(FreeBlock));
        const FreeBlock* next = b->next;
        POOL_POISON(b, sizeof(FreeBlock));
        b = next;
    }
    return n;
}

bool Pool::owns(const void* p) const {
    const auto at = reinterpret_cast<std::uintptr_t>(p);
    for (const void* chunk : chunks_) {
        const auto start = reinterpret_cast<std::uintptr_t>(chunk);
        if (at >= start && at - start < chunkBytes_) return true;
    }
    return false;
}

void* Pool::carve(size_t blockBytes) {
    if (static_cast<size_t>(end_ - cursor_) < blockBytes) addChunk();
    void* block = cursor_;
    cursor_ += blockBytes;
    POOL_UNPOISON(block, blockBytes);
    return block;
}

void Pool::addChunk() {
    // What is left of the old chunk, too small for the block asked for, stays unused.
    void* chunk = std::aligned_alloc(kAlign, chunkBytes_);
    if (!chunk) throw std::bad_alloc();
    chunks_.push_back(chunk);
    cursor_ = static_cast<char*>(chunk);
    end_ = cursor_ + chunkBytes_;
    POOL_POISON(chunk, chunkBytes_);
}

}  // namespace engine
