#pragma once
// Every clip the game plays, cached for the whole run. With a device open they are
// synthesised ahead on a builder thread (buildAhead); without one, only a clip whose
// samples are read is built.
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipBuilder.h"

namespace engine::clips {

inline constexpr std::string_view kMusicMain = "bgm_main";
inline constexpr std::string_view kMusicGameStart = "bgm_gamestart";
inline constexpr std::string_view kMusicGamePlay = "bgm_gameplay";
inline constexpr std::string_view kMusicGameOver = "bgm_gameover";
inline constexpr std::string_view kSwipe = "swipe";
inline constexpr std::string_view kJump = "jump";
inline constexpr std::string_view kSlide = "slide";
inline constexpr std::string_view kCoins = "coins";
inline constexpr std::string_view kHit = "hit";
inline constexpr std::string_view kButtonClick = "button_click";
inline constexpr std::string_view kCastleGate = "castle_gate";
inline constexpr std::string_view kDeathGirl = "death_girl";
inline constexpr std::string_view kDeathBoy = "death_boy";
inline constexpr std::string_view kFootSteps = "foot_steps";
inline constexpr std::string_view kPowerUpPick = "power_up_pick";
inline constexpr std::string_view kCheerVoice1 = "cheer_voice_1";
inline constexpr std::string_view kCheerVoice2 = "cheer_voice_2";
inline constexpr std::string_view kCheerVoice3 = "cheer_voice_3";

struct Info {
    std::string_view name;
    bool loop;  // built to repeat seamlessly
};
const std::vector<Info>& all();

// The named clip; null, with an error logged, for a name not in all().
ClipPtr get(std::string_view name);

// Queues every clip on the builder: the menu music first (it plays at once), then the
// effects (short, played at any moment), then the rest of the music.
void buildAhead(ClipBuilder& builder);

}  // namespace engine::clips
