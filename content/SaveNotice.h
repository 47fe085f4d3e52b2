#pragma once
// The one-time notice that the player's progress cannot be saved, on a canvas of its own
// over the menu: shown the first time the menu is built after the save failed, for a few
// seconds.
#include "engine/core/Scene.h"

namespace content {

void buildSaveNotice(engine::Scene& scene);

}  // namespace content
