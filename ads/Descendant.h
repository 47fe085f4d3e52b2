#pragma once
// The first object of a name below a parent, at any depth (the dialogs keep their
// buttons and texts on a card inside the dialog object).
#include <string_view>

#include "engine/core/GameObject.h"

namespace ads {

inline engine::GameObject* descendant(engine::GameObject& parent, std::string_view name) {
    for (engine::Transform* child : parent.transform().children()) {
        engine::GameObject& o = child->gameObject();
        if (o.name() == name) return &o;
        if (engine::GameObject* found = descendant(o, name)) return found;
    }
    return nullptr;
}

}  // namespace ads
