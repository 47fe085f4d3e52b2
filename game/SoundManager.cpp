/*
 * Builds the sound object with its four audio sources and routes every request to one of them:
 * music to bgmLoop, footsteps to otherloop, named effects through playEffect() to oneshot, and
 * cheers to the source on the manager's own object. The loudness of a sound is the level the game
 * wants times the player's volume, so the two can change independently. The loops are adjusted
 * when a volume changes, while an effect takes the volume in force when it starts.
 */
#include "game/SoundManager.h"

#include <algorithm>

#include "engine/audio/Clips.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"

SoundManager* SoundManager::instance() { return found(); }

namespace {

engine::AudioSource& addSource(engine::Scene& scene, engine::GameObject& parent, const char* name, bool loop) {
    auto& source = scene.createObject(name, &parent).addComponent<engine::AudioSource>();
    source.setLoop(loop);
    return source;
}

}  // namespace

SoundManager& SoundManager::createIn(engine::Scene& scene) {
    namespace clips = engine::clips;
    engine::World& world = engine::World::current();
    // Awake runs once the whole tree is built.
    world.beginBuild();
    engine::GameObject& root = scene.createObject("SoundManager");
    auto& manager = root.addComponent<SoundManager>();
    // No field keeps this source: PlayRandomCheerVoice() finds it again as the audio source on the
    // manager's own object, so it must stay on the root and not move to a child.
    root.addComponent<engine::AudioSource>();  // the cheer voices
    manager.bgmLoop = &addSource(scene, root, "BgmLoop", true);
    manager.oneshot = &addSource(scene, root, "OneShot", false);
    manager.otherloop = &addSource(scene, root, "OtherLoop", true);
    // Needed here because setVolumes() returns early when asked for the initial 1 and 1, and would
    // then never set the footstep level of 0.6 * 0.18 = 0.108.
    manager.otherloop->setVolume(kFootstepVolume);
    manager.BGM_MAIN = clips::get(clips::kMusicMain);
    manager.BGM_GAMESTART = clips::get(clips::kMusicGameStart);
    manager.BGM_GAMEPLAY = clips::get(clips::kMusicGamePlay);
    manager.BGM_GAMEOVER = clips::get(clips::kMusicGameOver);
    manager.swipeSound = clips::get(clips::kSwipe);
    manager.jumpSound = clips::get(clips::kJump);
    manager.slideSound = clips::get(clips::kSlide);
    manager.coinsSound = clips::get(clips::kCoins);
    manager.hitSound = clips::get(clips::kHit);
    manager.buttonClick = clips::get(clips::kButtonClick);
    manager.castleGate = clips::get(clips::kCastleGate);
    manager.DeathGirl = clips::get(clips::kDeathGirl);
    manager.DeathBoy = clips::get(clips::kDeathBoy);
    manager.footSound = clips::get(clips::kFootSteps);
    manager.PowerUpPick = clips::get(clips::kPowerUpPick);
    manager.cheerVoice1 = clips::get(clips::kCheerVoice1);
    manager.cheerVoice2 = clips::get(clips::kCheerVoice2);
    manager.cheerVoice3 = clips::get(clips::kCheerVoice3);
    world.endBuild();
    return manager;
}

void SoundManager::awake() { claim(engine::Duplicate::DestroysItself, engine::Lifetime::Session); }

void SoundManager::Play_BGM(engine::ClipPtr clip) {
    if (!bgmLoop) return;
    bgmLoop->stop();
    bgmLoop->setClip(std::move(clip));
    bgmLoop->play();
}

// The requested level is stored unscaled, so a later change of the player's volume starts from it
// and not from an already scaled value. A request of 0.5 at a player volume of 0.4 plays at 0.2;
// raising the player volume to 0.8 then gives 0.4.
void SoundManager::SetBackgroundMusicVolume(float value) {
    musicLevel_ = value;
    if (bgmLoop) bgmLoop->setVolume(value * musicVolume_);
}

void SoundManager::setVolumes(float music, float effects) {
    music = std::clamp(music, 0.0f, 1.0f);
    effects = std::clamp(effects, 0.0f, 1.0f);
    if (music == musicVolume_ && effects == effectsVolume_) return;  // the sources already play so
    musicVolume_ = music;
    effectsVolume_ = effects;
    // Asks again for the level the game last wanted, which now gets multiplied by the new music
    // volume.
    SetBackgroundMusicVolume(musicLevel_);
    if (otherloop) otherloop->setVolume(kFootstepVolume * effectsVolume_);
}

void SoundManager::SetBackgroundMusicPitch(float value) {
    if (bgmLoop) bgmLoop->setPitch(value);
}

void SoundManager::PlayRunningLoop(bool /*enable*/) {}

// The clip stays on the source after a stop, which lets the pause menu's resume restart the
// footsteps with a plain play().
void SoundManager::Play_OtherLoop(engine::ClipPtr clip) {
    if (!otherloop) return;
    otherloop->setClip(std::move(clip));
    otherloop->play();
}

// A missing clip or source means silence, not an error, so callers need no checks. With the
// player's effects volume at 0.5 a clip plays at 0.18 * 0.5 = 0.09.
void SoundManager::playEffect(const engine::ClipPtr& clip) {
    if (!clip || !oneshot) return;
    if (auto* source = oneshot->gameObject().getComponent<engine::AudioSource>())
        source->playOneShot(clip, kEffectsLevel * effectsVolume_);
}

void SoundManager::PlayButtonClickSound() { playEffect(buttonClick); }
void SoundManager::PlaySwipeSound() { playEffect(swipeSound); }
void SoundManager::PlayJumpSound() { playEffect(jumpSound); }
void SoundManager::PlaySlideSound() { playEffect(slideSound); }
void SoundManager::PlaycoinsSound() { playEffect(coinsSound); }
void SoundManager::PlayHitSound() { playEffect(hitSound); }
void SoundManager::PlaycastleGate() { playEffect(castleGate); }
void SoundManager::PlayGirlDeath() { playEffect(DeathGirl); }
void SoundManager::PlayBoyDeath() { playEffect(DeathBoy); }
void SoundManager::PowerUpPickFun() { playEffect(PowerUpPick); }

void SoundManager::PlayRandomCheerVoice() {
    const int pick = engine::random::range(1, 4);
    // Any pick other than 1 or 2 takes the third voice, so no result of the draw is left without a
    // clip variable.
    const engine::ClipPtr& clip = pick == 1 ? cheerVoice1 : pick == 2 ? cheerVoice2 : cheerVoice3;
    if (!clip) return;
    if (auto* source = gameObject().getComponent<engine::AudioSource>()) source->playOneShot(clip, kEffectsLevel * effectsVolume_);
}
