#pragma once
// The bot's hands on the desktop controls: taps of the swipe keys, a held lean on Q or E,
// and clicks of the left mouse button. A tap or click presses in one frame and lets go
// in the next, as a finger would, so the game sees one clean press per tap.
#include "engine/core/Math.h"
#include "engine/input/Key.h"

namespace engine {
class FrameBuilder;
}

namespace bot {

class BotHands {
public:
    // Call first in every frame: lets go of what the last frame tapped or clicked.
    void begin(engine::FrameBuilder& frame);

    // Presses a key for this one frame; false when the key is still coming up from a tap
    // in the last frame, or another swipe key is already tapped this frame (the game
    // reads one swipe a frame).
    bool tap(engine::Key key);
    bool tappedThisFrame() const { return tapped_ != engine::Key::None; }

    // Holds Q (-1), nothing (0) or E (+1).
    void lean(int side);
    int leaning() const { return lean_; }

    // Presses the left button at a window position (pixels, origin bottom-left); it is
    // released there in the next frame.
    bool click(engine::Vec2 window);

private:
    engine::FrameBuilder* frame_ = nullptr;
    engine::Key tapped_ = engine::Key::None;    // pressed this frame
    engine::Key releasing_ = engine::Key::None;  // pressed last frame, released now
    bool clicked_ = false;                       // pressed this frame
    bool releasingMouse_ = false;
    int lean_ = 0;
};

}  // namespace bot
