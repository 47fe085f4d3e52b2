#pragma once
// The program's frame loop. On the desktop a plain loop; in the browser each frame is a
// callback from the page, paced by the display, so the page stays responsive.
#include <functional>

namespace engine {

// Calls frame() until it returns false, then done(). Returns done()'s exit code on the
// desktop; in the browser it returns 0 at once and the frames run after the caller has
// returned, so everything they use must outlive it.
int runFrameLoop(std::function<bool()> frame, std::function<int()> done);

}  // namespace engine
