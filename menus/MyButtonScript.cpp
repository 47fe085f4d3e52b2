/*
 * Turns a press on a scene object into a delayed call by name. Each frame update() looks for a new
 * press outside the UI, underPointer() casts a ray to test it, and OnMouseDown() asks the target
 * for the operation and schedules it.
 */
#include "menus/MyButtonScript.h"

#include <glm/gtc/matrix_inverse.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiEvents.h"
#include "menus/NamedOperations.h"

void MyButtonScript::update() {
    if (!engine::Input::getMouseButtonDown(0) || engine::ui::UiEvents::pressBeganOnUi()) return;
    if (underPointer(engine::Input::mousePosition())) OnMouseDown();
}

void MyButtonScript::OnMouseDown() {
    auto* target = dynamic_cast<NamedOperations*>(scriptToCall);
    // The cast gives null for a component without named operations, so such a press is silent too.
    if (!scriptToCall || !target) return;
    if (engine::AudioSource* sound = soundOnClick.get()) sound->play();
    std::function<void()> call = target->operation(methodToInvoke);
    // An unknown name still plays the sound but schedules nothing.
    if (call) scriptToCall->invoke(methodToInvoke, kCallDelay, std::move(call));
}

bool MyButtonScript::underPointer(engine::Vec2 window) const {
    const engine::Camera* camera = engine::Camera::main();
    const auto* own = gameObject().getComponent<engine::Collider>();
    if (!camera || !own) return false;
    const engine::Vec2 screen = engine::ui::Canvas::screenSize();
    // Maps pixels to the range -1 to 1: x 200 on an 800-wide screen gives -0.5.
    const engine::Vec2 ndc = window / screen * 2.0f - engine::Vec2(1.0f);
    const engine::Mat4 inverse = glm::inverse(camera->viewProjection(screen.x / screen.y));
    auto unproject = [&](float depth) {
        const engine::Vec4 p = inverse * engine::Vec4(ndc, depth, 1.0f);
        return engine::Vec3(p) / p.w;
    };
    const engine::Vec3 from = unproject(-1.0f);
    const engine::Vec3 along = unproject(1.0f) - from;
    const float length = glm::length(along);
    if (length <= 0.0f) return false;
    const auto hit = engine::World::current().physics().raycast(from, along / length, length);
    // Another collider in front blocks the press.
    return hit && hit->collider == own;
}
