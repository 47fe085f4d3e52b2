#pragma once
// Holds the consent popup's four parts; the main menu switches them.
#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

class GDRPPopupCallbacks : public engine::Component {
public:
    engine::GameObject* AccetptButton = nullptr;
    engine::GameObject* AfterAccetpt = nullptr;
    engine::GameObject* OkButton = nullptr;
    engine::GameObject* AfterOk = nullptr;
};
