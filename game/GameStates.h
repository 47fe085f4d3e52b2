#pragma once
// The advert trigger state reported to the ad network registry: a header of its own, so the
// adverts need not see the whole game manager for it.
#include <cstdint>

enum class eGameStates : std::int32_t { NONE = 0, MAINMENU = 1, GAMEPLAY = 2, GAMEOVER = 3, INCENTIVE = 4 };
