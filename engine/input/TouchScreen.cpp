/*
 * One process-wide flag, overwritten by the setter and read back.
 */
#include "engine/input/TouchScreen.h"

namespace engine {
namespace {
bool gTouchScreen = false;
}

bool touchScreen() { return gTouchScreen; }
void setTouchScreen(bool present) { gTouchScreen = present; }

}  // namespace engine
