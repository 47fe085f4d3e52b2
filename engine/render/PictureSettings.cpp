/*
 * Caps the chosen frame rate and holds the shared settings.
 */
#include "engine/render/PictureSettings.h"

namespace engine {

int PictureSettings::effectiveFrameRate() const {
    if (quality != RenderQuality::BatterySaver) return frameRate;
    // The sentinels 0 and -1 fail the first test, so they become 30.
    if (frameRate > 0 && frameRate < kBatteryRate) return frameRate;
    return kBatteryRate;
}

PictureSettings& PictureSettings::current() {
    static PictureSettings settings;
    return settings;
}

}  // namespace engine
