#pragma once
// The humanoid clips, written as pose functions over the joints of content/characters/
// Humanoid.h, tuned per character by its gait.
#include <string>

#include "content/characters/Humanoid.h"
#include "engine/render/AnimationClip.h"

namespace engine {
class Animation;
}

namespace content {

struct Gait {
    float period = 0.62f;   // one stride cycle (a step with each foot), seconds
    float stride = 42.0f;   // thigh swing either way, degrees
    float knee = 80.0f;     // knee bend on the leg swinging through
    float armSwing = 50.0f;
    float elbow = 85.0f;
    float lean = 12.0f;     // forward lean of the upper body
    float twist = 9.0f;     // shoulders against hips
    float bob = 0.05f;      // rise of the hips between steps
};

// A looping run cycle with arm swing, counter-twist and a bob.
engine::AnimationClip runClip(const std::string& name, const Gait& gait);

// "Idle", "Run_d1", "Jump_d1", "Roll_d1" and "DeathOne_d1", with "Idle" as the default.
// The roll is fitted to the model the animation sits on, which must be at rest.
void addRunnerClips(engine::Animation& animation, const BodyShape& shape, const Gait& gait);

}  // namespace content
