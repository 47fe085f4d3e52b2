#pragma once
// What the player chose for the picture: the 3D view's quality and the frame rate. The
// settings menu changes and saves it; the program's loop puts it in force.
#include <cstdint>

namespace engine {

enum class RenderQuality : int { Auto = 0, High = 1, BatterySaver = 2 };

struct PictureSettings {
    static constexpr int kDisplayRate = 0;  // frameRate: as fast as the display refreshes
    static constexpr int kUnlimited = -1;   // frameRate: no limit (benchmarks)
    static constexpr int kBatteryRate = 30;
    static constexpr float kBatteryScale = 0.6f;

    RenderQuality quality = RenderQuality::Auto;
    int frameRate = kDisplayRate;  // frames a second, or one of the two above
    std::uint32_t changes = 0;     // counts changes, so the loop sees a new choice

    // The frame rate in force: battery saver caps it at 30.
    int effectiveFrameRate() const;

    static PictureSettings& current();
    static void reset() { current() = PictureSettings{}; }
};

}  // namespace engine
