#pragma once
// Plays the game's music and effects through three sources: the music loop, the one-shot
// effects and a second loop for the runner's footsteps. One sound manager lives for the
// whole app run and is reached through instance(); callers ask for named effects.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Singleton.h"
#include "engine/core/World.h"

namespace engine {
class Scene;
}

class SoundManager : public engine::Component, public engine::Singleton<SoundManager> {
public:
    bool isTesting = false;
    engine::ClipPtr BGM_MAIN;
    engine::ClipPtr BGM_GAMESTART;
    engine::ClipPtr BGM_GAMEPLAY;
    engine::ClipPtr BGM_GAMEOVER;
    engine::Ref<engine::AudioSource> bgmLoop;
    engine::Ref<engine::AudioSource> oneshot;
    engine::Ref<engine::AudioSource> otherloop;
    engine::ClipPtr swipeSound;
    engine::ClipPtr jumpSound;
    engine::ClipPtr slideSound;
    engine::ClipPtr coinsSound;
    engine::ClipPtr hitSound;
    engine::ClipPtr buttonClick;
    engine::ClipPtr castleGate;
    engine::ClipPtr DeathGirl;
    engine::ClipPtr DeathBoy;
    engine::ClipPtr footSound;
    engine::ClipPtr PowerUpPick;
    engine::ClipPtr cheerVoice1;
    engine::ClipPtr cheerVoice2;
    engine::ClipPtr cheerVoice3;
    bool showDebugLogs = false;

    // The one sound manager; looked up in the world when none is stored yet. Null when
    // there is none.
    static SoundManager* instance();

    // Builds the "SoundManager" object in `scene`: the manager and a voice source on the
    // object, and child objects carrying bgmLoop and otherloop (both looping) and oneshot;
    // every clip comes from engine::clips.
    static SoundManager& createIn(engine::Scene& scene);

    void awake() override;

    // The player's music and effects volumes (0..1): they scale what the game asks for.
    void setVolumes(float music, float effects);
    float musicVolume() const { return musicVolume_; }
    float effectsVolume() const { return effectsVolume_; }

    void Play_BGM(engine::ClipPtr clip);
    void SetBackgroundMusicVolume(float value);
    void SetBackgroundMusicPitch(float value);
    void PlayRunningLoop(bool enable);
    void Play_OtherLoop(engine::ClipPtr clip);
    void PlayButtonClickSound();
    void PlaySwipeSound();
    void PlayJumpSound();
    void PlaySlideSound();
    void PlaycoinsSound();
    void PlayHitSound();
    void PlaycastleGate();
    void PlayGirlDeath();
    void PlayBoyDeath();
    void PowerUpPickFun();
    void PlayRandomCheerVoice();

private:
    // Plays once on the audio source of oneshot's object, overlapping earlier effects.
    void playEffect(const engine::ClipPtr& clip);

    // The mix: effects and footsteps sit well under the music, so a run with its coins,
    // jumps and steps sounds about as loud as the menu's music alone, and the master
    // output's limiter rarely has to act.
    static constexpr float kEffectsLevel = 0.18f;
    static constexpr float kFootstepVolume = 0.6f * kEffectsLevel;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    float musicLevel_ = 1.0f;  // what SetBackgroundMusicVolume last asked for
};
