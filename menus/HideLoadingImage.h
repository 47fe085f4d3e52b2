#pragma once
// Colours the loading image on its object before its first frame: hideColor on the MI
// platform, showColor on every other.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class HideLoadingImage : public engine::Component {
public:
    engine::Vec4 hideColor{0.0f, 0.0f, 0.0f, 1.0f};
    engine::Vec4 showColor{1.0f, 1.0f, 1.0f, 1.0f};

    void start() override;
};
