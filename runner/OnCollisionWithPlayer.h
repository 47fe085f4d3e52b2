#pragma once
// A letter of the daily word on the track. Its object's name is the letter's index in the
// word; the runner touching it collects that letter.
#include "engine/core/Component.h"

class OnCollisionWithPlayer : public engine::Component {
public:
    void onTriggerEnter(engine::Collider& other) override;
};
