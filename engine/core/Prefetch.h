#pragma once
// Asks for memory a walk will reach a few steps later, so that its cache misses overlap
// instead of waiting one after another. Between two frames the renderer pushes the
// simulation's objects out of the caches, and each frame's walks start cold.
#include <cstddef>

namespace engine {

inline constexpr size_t kCacheLine = 64;

// The lines of an object of `bytes` bytes at p (a hint: a stale p is harmless, null is skipped).
inline void prefetch(const void* p, size_t bytes = 1) {
#if defined(__GNUC__) || defined(__clang__)
    if (!p) return;
    const char* at = static_cast<const char*>(p);
    for (size_t offset = 0; offset < bytes; offset += kCacheLine) __builtin_prefetch(at + offset);
    // An object that does not start on a line boundary ends on one more line.
    if (bytes > 1) __builtin_prefetch(at + bytes - 1);
#else
    (void)p;
    (void)bytes;
#endif
}

}  // namespace engine
