#pragma once
// A perspective camera at its object's transform, looking down its forward (+z) axis.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera : public Component {
public:
    ~Camera() override;

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;         // the enabled camera with the highest depth is drawn from

    Mat4 viewMatrix() const;
    Mat4 projectionMatrix(float aspect) const;
    Mat4 viewProjection(float aspect) const { return projectionMatrix(aspect) * viewMatrix(); }

    // Pixel position (origin bottom left, y up) and distance along the view axis of a
    // world point on a screen of the given size.
    Vec3 worldToScreenPoint(const Vec3& world, Vec2 screen) const;

    // The camera frames are drawn from: highest depth wins, then one tagged
    // "MainCamera", then the one enabled first. Null when no camera is enabled.
    static Camera* active();
    // The camera tagged "MainCamera", else the active one.
    static Camera* main();
    static const std::vector<Camera*>& enabledCameras();

    void onEnable() override;
    void onDisable() override;
};

}  // namespace engine
