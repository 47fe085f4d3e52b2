#include "engine/render/AnimationClip.h"

namespace engine {

JointPose& Pose::at(std::string_view joint) {
    for (Entry& e : entries_)
        if (e.joint == joint) return e.pose;
    entries_.push_back({std::string(joint), {}});
    return entries_.back().pose;
}

void Pose::rotate(std::string_view joint, const Quat& rotation) {
    JointPose& p = at(joint);
    p.rotation = p.rotation * rotation;
}

void Pose::offset(std::string_view joint, const Vec3& delta) { at(joint).offset += delta; }

const JointPose* Pose::find(std::string_view joint) const {
    for (const Entry& e : entries_)
        if (e.joint == joint) return &e.pose;
    return nullptr;
}

}  // namespace engine
