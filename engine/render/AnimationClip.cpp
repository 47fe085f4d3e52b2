/*
 * Collects a pose as a list with one entry per joint, found by linear search and refilled in place
 * after a clear.
 */
#include "engine/render/AnimationClip.h"

namespace engine {

// FNV-1a.
std::uint32_t Pose::keyOf(std::string_view joint) {
    std::uint32_t h = 2166136261u;
    for (char c : joint) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

JointPose& Pose::at(std::string_view joint) {
    const std::uint32_t key = keyOf(joint);
    for (size_t i = 0; i < used_; ++i)
        if (entries_[i].key == key && entries_[i].joint == joint) return entries_[i].pose;
    if (used_ == entries_.size()) entries_.emplace_back();
    Entry& e = entries_[used_++];
    // The slot may still hold a joint from before clear(); when it is the same one, the name copy
    // is skipped and only the pose is reset.
    if (e.key != key || e.joint != joint) {
        e.joint.assign(joint);
        e.key = key;
    }
    e.pose = {};
    return e.pose;
}

void Pose::rotate(std::string_view joint, const Quat& rotation) {
    JointPose& p = at(joint);
    // Multiplied on the right, so the new turn acts in the joint's already turned axes.
    p.rotation = p.rotation * rotation;
}

void Pose::offset(std::string_view joint, const Vec3& delta) { at(joint).offset += delta; }

}  // namespace engine
