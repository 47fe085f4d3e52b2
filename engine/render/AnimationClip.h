#pragma once
// Clips for the joint animation players: a named pose function over time. A pose says,
// for each named joint of a model, how far it is turned and shifted from its rest
// placement; joints a pose leaves out stay at rest.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class WrapMode {
    Loop,          // repeats until another clip replaces it
    Once,          // plays to the end, holds the last pose and stops playing
    ClampForever,  // plays to the end and keeps holding the last pose as the playing clip
};

// A joint's change from rest: rotation after the rest rotation, offset in the parent's space.
struct JointPose {
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 offset{0.0f};
};

class Pose {
public:
    struct Entry {
        std::string joint;
        std::uint32_t key = 0;  // keyOf(joint): most names are told apart by it alone
        JointPose pose;
    };
    static std::uint32_t keyOf(std::string_view joint);

    // Turns the joint by Euler angles in degrees (see eulerDegrees), after any turn so far.
    void rotate(std::string_view joint, const Vec3& degrees) { rotate(joint, eulerDegrees(degrees)); }
    void rotate(std::string_view joint, const Quat& rotation);
    // Shifts the joint, added to any shift so far.
    void offset(std::string_view joint, const Vec3& delta);

    // The joints this pose names, in the order first named.
    std::span<const Entry> entries() const { return {entries_.data(), used_}; }
    // Empties the pose but keeps its entries, names and all: a pose rebuilt every frame
    // names the same joints in the same order, so it neither allocates nor copies names.
    void clear() { used_ = 0; }

private:
    JointPose& at(std::string_view joint);

    std::vector<Entry> entries_;  // the first used_ are this pose's
    size_t used_ = 0;
};

struct AnimationClip {
    std::string name;
    float length = 1.0f;  // seconds at speed 1
    WrapMode wrap = WrapMode::Loop;
    float speed = 1.0f;   // playback rate; 2 plays the clip in half its length
    // Writes the pose at clip time t, 0 <= t <= length.
    std::function<void(float t, Pose& pose)> sample;
};

}  // namespace engine
