#pragma once
// One word of the daily challenge's list: its letters, a pickup template per letter, the
// collected flags a new day starts from, and the grey (missing) and green (collected)
// picture of each letter.
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Sprite.h"

struct Words {
    std::vector<char> Alphabets;
    std::vector<engine::Prefab> CollectableAlphabets;
    std::vector<bool> IsAlphabetPicked;
    std::vector<engine::ui::SpritePtr> GreyAlphabet;
    std::vector<engine::ui::SpritePtr> GreenAlphabet;
};
