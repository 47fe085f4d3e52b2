/*
 * Plays one clip at a time on a tree of transforms. play and crossFade only set the current clip
 * and the clocks; the joints move in advance, which samples the clip into a scratch pose, binds
 * its entries to remembered joints and writes the blended result. Joints are looked up by name
 * once and kept with their rest placement, which each pose is applied on top of.
 */
#include "engine/render/AnimationPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// Depth first: a child's whole subtree is searched before its next sibling, and the first match
// wins. The root itself is not compared.
Transform* findDescendant(const Transform& root, std::string_view name) {
    for (Transform* child : root.children()) {
        if (child->gameObject().name() == name) return child;
        if (Transform* found = findDescendant(*child, name)) return found;
    }
    return nullptr;
}

JointPose blend(const JointPose& a, const JointPose& b, float w) {
    return {glm::slerp(a.rotation, b.rotation, w), glm::mix(a.offset, b.offset, w)};
}

}  // namespace

AnimationClip& AnimationPlayer::add(AnimationClip clip) {
    if (AnimationClip* existing = find(clip.name)) {
        *existing = std::move(clip);
        return *existing;
    }
    // A deque does not move its elements when it grows at the end, which keeps current_ and
    // returned references valid.
    clips_.push_back(std::move(clip));
    return clips_.back();
}

AnimationClip* AnimationPlayer::find(std::string_view name) {
    for (AnimationClip& c : clips_)
        if (c.name == name) return &c;
    return nullptr;
}

const AnimationClip* AnimationPlayer::find(std::string_view name) const {
    return const_cast<AnimationPlayer*>(this)->find(name);
}

void AnimationPlayer::play(std::string_view name) {
    AnimationClip* clip = find(name);
    if (!clip) return;
    if (clip == current_ && playing_ && clip->wrap == WrapMode::Loop) {
        // Ends a running fade at once: with no fade time the next posed advance uses full weight,
        // while time_ is left alone to keep the phase.
        fadeSeconds_ = 0.0f;
        return;
    }
    start(*clip, 0.0f);
}

void AnimationPlayer::crossFade(std::string_view name, float fadeSeconds) {
    AnimationClip* clip = find(name);
    if (!clip || (clip == current_ && playing_)) return;
    // now holds the last applied mix, so a fade that interrupts another starts from the
    // half-blended pose instead of jumping.
    for (Joint& j : joints_) j.from = j.now;
    start(*clip, std::max(fadeSeconds, 0.0f));
}

void AnimationPlayer::start(AnimationClip& clip, float fadeSeconds) {
    current_ = &clip;
    time_ = 0.0f;
    playing_ = true;
    fadeSeconds_ = fadeSeconds;
    fadeElapsed_ = 0.0f;
}

void AnimationPlayer::stop() {
    playing_ = false;
    fadeSeconds_ = 0.0f;
}

bool AnimationPlayer::isPlaying(std::string_view name) const {
    return playing_ && current_ && current_->name == name;
}

// Clip time to sample after the clock moved; ends a Once clip that reached its end.
float AnimationPlayer::sampleTime() {
    const float length = std::max(current_->length, 0.0f);
    switch (current_->wrap) {
        case WrapMode::Loop:
            // Wraps the running time into the clip: at time 5 a clip of length 2 is sampled at 1.
            // The length test avoids fmod by zero, which gives NaN.
            return length > 0.0f ? std::fmod(time_, length) : 0.0f;
        case WrapMode::Once:
            // Only the flag drops here; the advance under way goes on with the end time, and later
            // ones return early.
            if (time_ >= length) playing_ = false;
            return std::min(time_, length);
        case WrapMode::ClampForever:
            return std::min(time_, length);
    }
    return 0.0f;
}

void AnimationPlayer::advance(Transform& root, float dt, bool pose) {
    if (!playing_ || !current_) return;
    time_ += dt * current_->speed;
    // The fade runs on plain dt, so the clip's own speed does not stretch or shorten it.
    fadeElapsed_ += dt;
    const float t = sampleTime();
    // Clocks and the end of a Once clip are already handled, so skipping the pose does not change
    // the timing.
    if (!pose) return;
    scratch_.clear();
    if (current_->sample) current_->sample(t, scratch_);
    bindJoints(root);
    // The share of the new pose: 0.15 s into a 0.3 s fade gives 0.5. Without a fade it is 1, which
    // also avoids dividing by zero.
    const float weight = fadeSeconds_ > 0.0f ? std::min(fadeElapsed_ / fadeSeconds_, 1.0f) : 1.0f;
    applyPose(weight);
}

// Points each joint the pose names at its pose, remembering the joint with its rest
// placement the first time it is seen. Poses name their joints in the same order frame
// after frame, so the joint an entry had last time is tried first.
void AnimationPlayer::bindJoints(Transform& root) {
    // Targets point into scratch_, which was just refilled, so the old ones must go; joints this
    // pose leaves out keep null and return to rest.
    for (Joint& j : joints_) j.target = nullptr;
    const std::span<const Pose::Entry> entries = scratch_.entries();
    if (entryJoints_.size() < entries.size()) entryJoints_.resize(entries.size(), 0);
    for (size_t i = 0; i < entries.size(); ++i) {
        const Pose::Entry& e = entries[i];
        size_t& index = entryJoints_[i];
        // The remembered index is only a guess, since another clip may name other joints at this
        // position; key and name are checked before it is used.
        if (index >= joints_.size() || joints_[index].key != e.key || joints_[index].name != e.joint)
            index = jointFor(root, e);
        joints_[index].target = &e.pose;
    }
}

size_t AnimationPlayer::jointFor(Transform& root, const Pose::Entry& e) {
    for (size_t k = 0; k < joints_.size(); ++k)
        if (joints_[k].key == e.key && joints_[k].name == e.joint) return k;
    // A name the model lacks is stored too, with a null transform, so the tree is not searched
    // again every frame. The rest placement is read before this player first moves the joint.
    Joint joint;
    joint.name = e.joint;
    joint.key = e.key;
    joint.transform = findDescendant(root, e.joint);
    if (joint.transform) {
        joint.restPosition = joint.transform->localPosition();
        joint.restRotation = joint.transform->localRotation();
    }
    joints_.push_back(std::move(joint));
    return joints_.size() - 1;
}

void AnimationPlayer::applyPose(float weight) {
    for (Joint& j : joints_) {
        const JointPose pose = j.target ? *j.target : JointPose{};
        // At full weight the pose is taken as it is, without the slerp. now is stored either way,
        // as the start for a later cross-fade.
        j.now = weight < 1.0f ? blend(j.from, pose, weight) : pose;
        if (!j.transform) continue;
        j.transform->setLocalPosition(j.restPosition + j.now.offset);
        j.transform->setLocalRotation(j.restRotation * j.now.rotation);
    }
}

}  // namespace engine
