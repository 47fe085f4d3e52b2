/*
 * Translates one input frame into UI pointer calls, provided a world exists.
 */
#include "engine/input/UiPointer.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiEvents.h"

namespace engine {

void sendPointerToUi(const InputFrame& frame) {
    if (!World::exists()) return;
    using ui::UiEvents;
    const Vec2 window{frame.mousePosition.x, ui::Canvas::screenSize().y - frame.mousePosition.y};
    if (frame.mouse.down.test(0)) UiEvents::pointerDown(window);
    else if (frame.mouseDelta != Vec2(0.0f)) UiEvents::pointerMove(window);
    // Tested separately, so a tap that starts and ends within one frame still sends both.
    if (frame.mouse.up.test(0)) UiEvents::pointerUp(window);
}

}  // namespace engine
