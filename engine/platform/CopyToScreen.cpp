/*
 * Copies rectangles through whichever GLX display and drawable are current at each call; show()
 * does not test for the extension itself, so available() must have returned true on that context
 * first, and builds without the GLX header get stubs.
 */
#include "engine/platform/CopyToScreen.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__) && __has_include(<epoxy/glx.h>)
#define BENDRUNNER_GLX 1
#include <epoxy/glx.h>
#endif

namespace engine::screen_copy {

#ifdef BENDRUNNER_GLX

bool available() {
    // Null on a context that is not GLX's (EGL: offscreen, Wayland).
    Display* display = glXGetCurrentDisplay();
    GLXContext context = glXGetCurrentContext();
    if (!display || !context || !glXGetCurrentDrawable()) return false;
    int screen = 0;
    if (glXQueryContext(display, context, GLX_SCREEN, &screen) != Success) return false;
    return epoxy_has_glx_extension(display, screen, "GLX_MESA_copy_sub_buffer");
}

void show(std::span<const PixelRect> parts) {
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable drawable = glXGetCurrentDrawable();
    if (!display || !drawable) return;
    // max is exclusive: a part with x from 10 to 30 copies 20 columns, 10 to 29.
    for (const PixelRect& p : parts)
        glXCopySubBufferMESA(display, drawable, p.min.x, p.min.y, p.max.x - p.min.x, p.max.y - p.min.y);
}

#else

bool available() { return false; }
void show(std::span<const PixelRect>) {}

#endif

}  // namespace engine::screen_copy
