#pragma once
// The clip player shared by Animation and Animator: holds the clips, the current clip's
// time and a cross-fade, and poses the joints (descendants found by name) of a model.
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/AnimationClip.h"

namespace engine {

class Transform;

class AnimationPlayer {
public:
    // Adds a clip, replacing one of the same name; the reference stays valid.
    AnimationClip& add(AnimationClip clip);
    AnimationClip* find(std::string_view name);
    const AnimationClip* find(std::string_view name) const;

    // Starts the clip at time 0 and stops the others; a looping clip that is already
    // playing keeps its phase so restoring it causes no hitch. Unknown names do nothing.
    void play(std::string_view name);
    // Like play, but blends from the pose the joints are in now over fadeSeconds.
    // Does nothing while that clip is already playing.
    void crossFade(std::string_view name, float fadeSeconds);
    // Stops playing; the joints hold the pose they are in.
    void stop();

    bool isPlaying(std::string_view name) const;
    bool isPlaying() const { return playing_; }
    // The clip played last (it may have ended), or null.
    const AnimationClip* current() const { return current_; }

    // Moves the current clip on by dt seconds (times its speed) and, unless told not to,
    // poses the joints (a model no one sees can skip that: its clips still run on time).
    void advance(Transform& root, float dt, bool pose = true);

private:
    struct Joint {
        std::string name;
        std::uint32_t key = 0;           // Pose::keyOf(name)
        Transform* transform = nullptr;  // null when the model has no such joint
        Vec3 restPosition{0.0f};
        Quat restRotation{1.0f, 0.0f, 0.0f, 0.0f};
        JointPose now;   // what is applied
        JointPose from;  // where the running cross-fade started
        const JointPose* target = nullptr;  // in this frame's pose; null for rest
    };

    void start(AnimationClip& clip, float fadeSeconds);
    float sampleTime();
    void bindJoints(Transform& root);
    size_t jointFor(Transform& root, const Pose::Entry& e);
    void applyPose(float weight);

    std::deque<AnimationClip> clips_;
    AnimationClip* current_ = nullptr;
    float time_ = 0.0f;
    bool playing_ = false;
    float fadeSeconds_ = 0.0f;
    float fadeElapsed_ = 0.0f;
    std::vector<Joint> joints_;
    std::vector<size_t> entryJoints_;  // the joint each entry of the pose had last time
    Pose scratch_;
};

}  // namespace engine
