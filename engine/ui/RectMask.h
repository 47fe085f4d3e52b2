#pragma once
// Clips what this object and its descendants draw, and where they receive pointer
// presses, to this object's rect (a scrolling text reader shows only its window).
#include "engine/core/Component.h"

namespace engine::ui {

class RectMask : public Component {};

}  // namespace engine::ui
