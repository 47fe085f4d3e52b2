#pragma once
// Developer screenshot key: the screenshot binding (Space) writes a numbered PNG at six
// times the screen resolution; the number continues across app starts through the
// "ScreenShot" key.
#include <functional>
#include <string>

#include "engine/core/Component.h"

class TakingScreenShots : public engine::Component {
public:
    // Writes the frame as a PNG at `superSize` times the screen resolution; installed by
    // the program when it renders (Renderer::saveScreenshot). Unset, nothing is written.
    using Capture = std::function<bool(const std::string& file, int superSize)>;
    static Capture capture;

    std::string path;  // folder prefix of the files

    void start() override;
    void update() override;

    // The file of screenshot number n.
    std::string fileName(int n) const;

    static void resetStatics();

private:
    int current = 0;  // next screenshot number
};
