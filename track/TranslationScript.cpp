/*
 * Each fixed step advances a signed offset, radius, and places the object that far from its
 * starting point along the angle. start() must run first, since it records that point and converts
 * the angle.
 */
#include "track/TranslationScript.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/MeshRenderer.h"

namespace {
constexpr float kDegreesToReversedRadians = -0.017453292f;
constexpr float kStepDivisor = 300.0f;
constexpr int kShowEveryTurns = 6;
}  // namespace

void TranslationScript::start() {
    myTransform = &transform();
    if (randomDirection && engine::random::value() < 0.5f) direction = -direction;
    initialPoint = {myTransform->localPosition().x, myTransform->localPosition().y};
    // Converted in place, so this must run only once; 90 degrees becomes about -1.57, which points
    // towards -y.
    angle *= kDegreesToReversedRadians;
}

void TranslationScript::fixedUpdate() {
    if (!translate || !myTransform) return;
    // At speed 3 this is 0.01 per step, so a distance of 1 takes about 100 steps from the middle.
    radius += speed * static_cast<float>(direction) / kStepDivisor;
    if (std::abs(radius) >= distance) {
        ++counter;
        if (startFromBeginning) Blink();
        direction = -direction;
    }
    myTransform->setLocalPosition({initialPoint.x + radius * std::cos(angle), initialPoint.y + radius * std::sin(angle),
                                   myTransform->localPosition().z});
}

void TranslationScript::Blink() {
    auto* renderer = gameObject().getComponent<engine::MeshRenderer>();
    if (!renderer) return;
    // A visible object hides at its next turn and reappears when counter reaches a multiple of
    // six: shown at 6, hidden at 7, shown at 12.
    if (renderer->enabled())
        renderer->setEnabled(false);
    else if (counter % kShowEveryTurns == 0)
        renderer->setEnabled(true);
}
