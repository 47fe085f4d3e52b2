#pragma once
// The size and orientation of the screen the game is shown on: the window's size in
// window pixels (the unit of mouse and touch positions). The window, or the input
// frame, sets it on every resize.
namespace engine {

enum class ScreenOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

class Screen {
public:
    static constexpr int kDefaultWidth = 540;  // portrait 9:16, the default window
    static constexpr int kDefaultHeight = 960;

    static int width();
    static int height();
    // Portrait when taller than wide; otherwise landscape (left: the usual way a phone is
    // turned). A desktop window is never upside down.
    static ScreenOrientation orientation();
    // Dots per inch; 0 when the display does not tell.
    static float dpi();

    static void setSize(int width, int height);
    static void setDpi(float dpi);
    static void reset();
};

}  // namespace engine
