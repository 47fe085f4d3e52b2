#pragma once
// One word of the daily challenge's list: its letters, a pickup template per letter, the
// collected flags a new day starts from, and the grey (missing) and green (collected)
// picture of each letter. The pictures are painted only for the word that becomes the
// day's (paintTiles), so the rest of the list costs nothing at start-up.
#include <functional>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Sprite.h"

struct Words {
    std::vector<char> Alphabets;
    std::vector<engine::Prefab> CollectableAlphabets;
    std::vector<bool> IsAlphabetPicked;
    std::vector<engine::ui::SpritePtr> GreyAlphabet;
    std::vector<engine::ui::SpritePtr> GreenAlphabet;
    // Paints one letter's tile, green when collected; the two lists stay empty without it.
    std::function<engine::ui::SpritePtr(char letter, bool collected)> paintTile;

    // Fills GreyAlphabet and GreenAlphabet once.
    void paintTiles() {
        if (!paintTile || GreyAlphabet.size() == Alphabets.size()) return;
        GreyAlphabet.clear();
        GreenAlphabet.clear();
        for (char letter : Alphabets) {
            GreyAlphabet.push_back(paintTile(letter, false));
            GreenAlphabet.push_back(paintTile(letter, true));
        }
    }
};
