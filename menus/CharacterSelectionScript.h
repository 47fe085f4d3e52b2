#pragma once
// Which characters the player owns: one flag per character, shared by the menu that sells
// them and whatever shows them. Kept in the save file as the progress store's "Owned" flag
// array, read when the game starts and written on every purchase.
#include <vector>

struct CharacterSelectionScript {
    std::vector<bool> isCharacterBuy;

    // Marks a character owned and saves the flags; an index outside the list does nothing.
    void CharacterBuy(int selected);
    bool owns(int character) const;

    // The flags from the save file over `initial` (the characters owned on a fresh save):
    // a saved flag wins, a character the save does not know keeps its initial flag.
    void load(const std::vector<bool>& initial);
};
