/*
 * Compares the current touch state with the one last shown and rewrites the list and title only
 * when they differ, or on the first update.
 */
#include "content/ControlsText.h"

#include "engine/input/Bindings.h"
#include "engine/input/TouchScreen.h"
#include "engine/ui/Text.h"

namespace content {

void ControlsText::update() {
    const bool touch = engine::touchScreen();
    if (shownTouch_ == touch) return;
    shownTouch_ = touch;
    if (list) list->sayWith(touch ? engine::gesturesText : engine::keysText);
    if (title) title->say(touch ? titleTouch : titleKeys);
}

}  // namespace content
