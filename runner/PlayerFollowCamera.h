#pragma once
// The main camera's follow camera with three modes: fixed on an anchor, smooth follow
// behind the runner, and a mouse orbit around it. The HUD enables it when the run starts,
// a crash disables it (the camera stops where the crash happened), a revive enables it.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/input/Key.h"

namespace engine {
class GameObject;
class Transform;
}

namespace Varn {

struct CameraSmoothFollowSettings {
    float distance = 10;          // horizontal distance behind the target
    float height = 5;             // height above the target
    float viewHeightRatio = 0.5f; // looks at the target raised by height x this
    float heightDamping = 2;      // per second
    float rotationDamping = 3;    // per second
    bool followVelocity = true;   // true: keep the yaw of the last reset
    float velocityDamping = 5;    // per second
};

struct CameraOrbitSettings {
    float distance = 10;
    float horizontalSpeed = 5;   // degrees of yaw per unit of "Mouse X"
    float verticalSpeed = 2.5f;  // degrees of pitch per unit of "Mouse Y"
    float distanceSpeed = 10;    // per unit of "Mouse ScrollWheel"
    float minVerticalAngle = -20;
    float maxVerticalAngle = 80;
    float minDistance = 5;
    float maxDistance = 50;
    float orbitDamping = 4;
    float distanceDamping = 4;
};

class PlayerFollowCamera : public engine::Component {
public:
    enum class Mode : std::int32_t { Fixed = 0, SmoothFollow = 1, MouseOrbit = 2 };

    std::vector<engine::GameObject*> playersList;  // one runner per character
    Mode mode = Mode::SmoothFollow;
    engine::Transform* target = nullptr;
    engine::Transform* targetFixedPosition = nullptr;  // optional anchor of the fixed mode
    engine::Key changeCameraKey = engine::Key::C;
    CameraOrbitSettings orbitSettings;
    CameraSmoothFollowSettings smoothFollowSettings;

    void onEnable() override;
    void start() override;
    void lateUpdate() override;

    void OnCameraChangeButtonClicked();
    void SetPlayerCamera();
    void UpdateTarget();
    void ResetCamera();
    void InitializeMouseOrbit();
    void ResetSmoothFollow();
    // Puts the camera straight at its settled follow place behind the target (a revive
    // moves the runner far from where the crash left the camera).
    void SnapToTarget();

private:
    void cycleMode();
    void step(float dt);
    void fixedStep();
    void smoothFollowStep(float dt);
    void mouseOrbitStep(float dt);

    engine::Transform* m_transform = nullptr;
    Mode m_prevMode = Mode::SmoothFollow;
    engine::Vec3 m_smoothLastPos{0.0f};
    engine::Vec3 m_smoothVelocity{0.0f};
    float m_smoothTargetAngle = 0;
    float m_orbitX = 0;
    float m_orbitY = 0;
    float m_orbitDistance = 0;
};

}  // namespace Varn

using Varn::PlayerFollowCamera;
