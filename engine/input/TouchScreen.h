#pragma once
// Whether the device has a touch screen, as the input source found it; off until one
// says so (headless runs and tests have none unless they set it).
namespace engine {

bool touchScreen();
void setTouchScreen(bool present);

}  // namespace engine
