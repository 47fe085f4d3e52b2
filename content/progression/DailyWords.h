#pragma once
// The daily challenge's word list: words of 4 to 7 letters, each letter with a pickup laid
// on the road and a grey (missing) and a green (collected) tile, drawn in code from
// one stroke alphabet when the word becomes the day's.
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Sprite.h"
#include "progression/Words.h"

namespace content {

std::vector<Words> dailyWords();

// The tile of a letter A to Z; collected tiles are green.
engine::ui::SpritePtr letterTile(char letter, bool collected);
// The road pickup of a letter: a glowing letter at the runner's chest height, its root
// 7 units above the road where the platform chain puts it.
engine::Prefab letterPickup(char letter);

}  // namespace content
