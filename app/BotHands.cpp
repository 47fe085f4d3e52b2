/*
 * Turns taps, leans and clicks into input events on the frame given to begin(), remembering across
 * frames what must still be let go.
 */
#include "app/BotHands.h"

#include "engine/input/FrameBuilder.h"

namespace bot {

void BotHands::begin(engine::FrameBuilder& frame) {
    frame_ = &frame;
    if (tapped_ != engine::Key::None) frame.keyUp(tapped_);
    releasing_ = tapped_;
    tapped_ = engine::Key::None;
    if (clicked_) frame.mouseButtonUp(0);
    releasingMouse_ = clicked_;
    clicked_ = false;
}

bool BotHands::tap(engine::Key key) {
    // A key tapped in frame 1 is refused in frame 2, which carries its release, and accepted in
    // frame 3.
    if (!frame_ || tapped_ != engine::Key::None || key == releasing_) return false;
    frame_->keyDown(key);
    tapped_ = key;
    return true;
}

void BotHands::lean(int side) {
    if (!frame_ || side == lean_) return;
    // The old key comes up first, so going from -1 to +1 never holds both.
    if (lean_ < 0) frame_->keyUp(engine::Key::Q);
    if (lean_ > 0) frame_->keyUp(engine::Key::E);
    if (side < 0) frame_->keyDown(engine::Key::Q);
    if (side > 0) frame_->keyDown(engine::Key::E);
    lean_ = side;
}

bool BotHands::click(engine::Vec2 window) {
    if (!frame_ || clicked_ || releasingMouse_) return false;
    frame_->mouseMoveTo(window);
    frame_->mouseButtonDown(0);
    clicked_ = true;
    return true;
}

}  // namespace bot
