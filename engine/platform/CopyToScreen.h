#pragma once
// Shows parts of the current context's back buffer on its window without a swap, where
// the driver offers it (GLX_MESA_copy_sub_buffer on X11, which the CPU rasteriser and
// most X drivers have). The rest of the window keeps what it showed.
#include <span>

#include "engine/render/Damage.h"

namespace engine::screen_copy {

// Whether the current context can show parts; false without one, off X11 and in the browser.
bool available();
// Copies the parts (pixels of the default framebuffer, origin bottom-left) to the window.
void show(std::span<const PixelRect> parts);

}  // namespace engine::screen_copy
