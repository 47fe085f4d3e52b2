#pragma once
// Lets a 3D scene object act as a button: a pointer press on its collider (not on the UI)
// plays soundOnClick, when set, and calls the operation named methodToInvoke of
// scriptToCall 0.2 s later, as a delayed call of that component. Without scriptToCall a
// press does nothing.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace engine {
class AudioSource;
}

class MyButtonScript : public engine::Component {
public:
    static constexpr float kCallDelay = 0.2f;

    engine::Component* scriptToCall = nullptr;  // a NamedOperations component of the same scene
    std::string methodToInvoke;
    engine::Ref<engine::AudioSource> soundOnClick;

    void start() override {}
    void update() override;
    // A press on the object.
    void OnMouseDown();

    // Whether a ray from the main camera through the window position (pixels, origin
    // bottom-left) hits this object's collider first.
    bool underPointer(engine::Vec2 window) const;
};
