/*
 * Holds the reported platform in one unlocked global that starts as the compiled-in value, can be
 * overridden, and returns to that value on reset().
 */
#include "engine/platform/Platform.h"

namespace engine {
namespace {

#if defined(__ANDROID__)
constexpr RuntimePlatform kBuiltFor = RuntimePlatform::Android;
#else
constexpr RuntimePlatform kBuiltFor = RuntimePlatform::LinuxDesktop;
#endif

RuntimePlatform gPlatform = kBuiltFor;

}  // namespace

RuntimePlatform Platform::runningPlatform() { return gPlatform; }

void Platform::setRunningPlatform(RuntimePlatform platform) { gPlatform = platform; }
void Platform::reset() { gPlatform = kBuiltFor; }

}  // namespace engine
