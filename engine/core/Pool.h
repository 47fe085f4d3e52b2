#pragma once
// Memory for the simulation's many small objects (game objects with their transforms,
// components, timed routines). Blocks are carved one after another from large chunks in
// the order they are asked for, so the objects a piece of track is built from lie next
// to each other on few pages instead of spread over the heap, and a frame's walks need
// fewer memory reads when the renderer has pushed them out of the caches. A freed block
// goes on a list for its size and is handed to the next object of that size; chunks
// never move or shrink. Not locked: one thread at a time makes and frees the world's
// objects (at start-up the scene is built on a side thread while the game thread opens the
// window and makes none).
#include <array>
#include <cstddef>
#include <new>
#include <vector>

namespace engine {

class Pool {
public:
    // Blocks start on cache lines: an object's first fields (a component's flags and
    // pointers, a transform's position and rotation) then sit on one line.
    static constexpr size_t kAlign = 64;
    static constexpr size_t kLargest = 1024;  // bigger objects go to the global heap
    static constexpr size_t kChunkBytes = 2u << 20;

    explicit Pool(size_t chunkBytes = kChunkBytes);
    ~Pool();
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    // The pool the engine's objects use; it lives as long as the process.
    static Pool& shared();

    void* allocate(size_t bytes);
    // bytes: the size given to allocate.
    void release(void* block, size_t bytes) noexcept;

    size_t chunkCount() const { return chunks_.size(); }
    // Whether p lies in one of the pool's chunks.
    bool owns(const void* p) const;
    // Blocks freed and waiting for reuse, of the size class that holds `bytes`.
    size_t freeBlocks(size_t bytes) const;

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    static size_t classOf(size_t bytes) { return (bytes + kAlign - 1) / kAlign - 1; }
    static size_t blockBytes(size_t bytes) { return (classOf(bytes) + 1) * kAlign; }
    void* carve(size_t blockBytes);
    void addChunk();

    size_t chunkBytes_;
    std::vector<void*> chunks_;
    char* cursor_ = nullptr;  // next free byte of the newest chunk
    char* end_ = nullptr;
    std::array<FreeBlock*, kLargest / kAlign> free_{};
};

// Member operators for a class whose objects come from the shared pool. Sized delete
// hands back the same size: for a class with a virtual destructor it is the size of the
// object's own class. Over-aligned classes keep to the global heap.
#define ENGINE_POOLED_NEW                                                                        \
    static void* operator new(size_t bytes) { return ::engine::Pool::shared().allocate(bytes); } \
    static void operator delete(void* block, size_t bytes) noexcept {                            \
        ::engine::Pool::shared().release(block, bytes);                                          \
    }                                                                                            \
    static void* operator new(size_t bytes, std::align_val_t align) { return ::operator new(bytes, align); } \
    static void operator delete(void* block, size_t, std::align_val_t align) noexcept {          \
        ::operator delete(block, align);                                                         \
    }

}  // namespace engine
