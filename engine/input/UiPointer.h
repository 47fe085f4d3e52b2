#pragma once
// Hands a frame's pointer (the left mouse button; SDL also reports single touches as
// this pointer) to the UI event layer, which counts y from the top of the window.
// The loop calls it once per frame after Input::setFrame, so recorded and scripted
// frames press buttons exactly as live ones do.
#include "engine/input/InputFrame.h"

namespace engine {

void sendPointerToUi(const InputFrame& frame);

}  // namespace engine
