/*
 * Tracks which characters are owned as one flag per character, saved as a whole array on each
 * purchase and merged with the defaults on load.
 */
#include "menus/CharacterSelectionScript.h"

#include "persistence/FlagEncoding.h"

namespace {
// The progress store's `currentPlayer` property.
const char* const kOwnedKey = "Owned";
}  // namespace

void CharacterSelectionScript::CharacterBuy(int selected) {
    // An index outside the array is ignored and nothing is saved.
    if (selected < 0 || static_cast<size_t>(selected) >= isCharacterBuy.size()) return;
    isCharacterBuy[static_cast<size_t>(selected)] = true;
    FlagEncoding::writeFlagArray(kOwnedKey, isCharacterBuy);
}

bool CharacterSelectionScript::owns(int character) const {
    return character >= 0 && static_cast<size_t>(character) < isCharacterBuy.size() &&
           isCharacterBuy[static_cast<size_t>(character)];
}

void CharacterSelectionScript::load(const std::vector<bool>& initial) {
    // The initial list fixes the size, and saved flags can only add ownership: initial {1,0,0}
    // with saved {0,1} gives {1,1,0}. Extra saved entries are dropped.
    isCharacterBuy = initial;
    const std::vector<bool> saved = FlagEncoding::readFlagArray(kOwnedKey);
    for (size_t i = 0; i < saved.size() && i < isCharacterBuy.size(); ++i)
        if (saved[i]) isCharacterBuy[i] = true;
}
