/*
 * Keeps the screen's size and density in one unlocked global, which the setters clamp and the
 * getters read; orientation is worked out from the size on each call.
 */
#include "engine/platform/Screen.h"

#include <algorithm>

namespace engine {
namespace {

struct State {
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    float dpi = 0.0f;
};
State gScreen;

}  // namespace

int Screen::width() { return gScreen.width; }
int Screen::height() { return gScreen.height; }

ScreenOrientation Screen::orientation() {
    // A square screen counts as landscape.
    return gScreen.height > gScreen.width ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
}

float Screen::dpi() { return gScreen.dpi; }

void Screen::setSize(int width, int height) {
    // At least 1, so dividing by either side cannot divide by zero.
    gScreen.width = std::max(1, width);
    gScreen.height = std::max(1, height);
}

void Screen::setDpi(float dpi) { gScreen.dpi = std::max(0.0f, dpi); }
void Screen::reset() { gScreen = State{}; }

}  // namespace engine
