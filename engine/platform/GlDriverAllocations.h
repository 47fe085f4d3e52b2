#pragma once
// The GL driver keeps one-time allocations from context and shader set-up until the
// process ends, in libraries it unloads later (so no stack names them): they are not
// ours to free and not leaks. Holding this while calling the driver tells the leak
// checker of sanitized builds to skip what the calling thread allocates meanwhile.
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace engine {

struct GlDriverAllocations {
#if defined(__SANITIZE_ADDRESS__)
    GlDriverAllocations() { __lsan_disable(); }
    ~GlDriverAllocations() { __lsan_enable(); }
    GlDriverAllocations(const GlDriverAllocations&) = delete;
    GlDriverAllocations& operator=(const GlDriverAllocations&) = delete;
#endif
};

}  // namespace engine
