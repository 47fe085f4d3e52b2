/*
 * Checks which audio source and clip each SoundManager call uses, and how one manager lives on
 * across scene loads. Each test starts with a fresh manager made by loading a scene into its own
 * World, calls it, then reads two independent records. The play log tells which clip was started
 * on which source, and the mixer tells how many voices are active and what samples come out.
 * Clearing the log leaves the mixer's voices alone, so voice counts build up over a whole test
 * while log checks can cover a single call.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "game/SoundManager.h"

namespace {

class SoundManagerTest : public ::testing::Test {
protected:
    // Both scenes create a manager, so a later load brings a second one into a world that already
    // has one. Singletons and audio are reset first because they are global and outlive the World
    // of a single test.
    void SetUp() override {
        engine::singletons::resetAll();
        engine::audio::reset();
        world.registerScene("MainMenu", [](engine::Scene& s) { SoundManager::createIn(s); });
        world.registerScene("GamePlay", [](engine::Scene& s) { SoundManager::createIn(s); });
        world.loadScene("MainMenu");
        sm = SoundManager::instance();
        ASSERT_NE(sm, nullptr);
        // Forgets whatever loading the scene logged, so the tests count just their own plays.
        engine::audio::playLog().clear();
    }
    void TearDown() override {
        engine::singletons::resetAll();
        engine::audio::reset();
    }

    // Returns the last logged event after expecting it to be the sole one. An empty log fails the
    // expectation but still yields a reference to the static blank event, so the caller's checks
    // fail normally instead of reading through null.
    const engine::PlayEvent& onlyEvent() {
        EXPECT_EQ(engine::audio::playLog().events().size(), 1u);
        static const engine::PlayEvent none;
        const engine::PlayEvent* last = engine::audio::playLog().last();
        return last ? *last : none;
    }

    engine::World world;
    SoundManager* sm = nullptr;
};

TEST_F(SoundManagerTest, EachEffectPlaysItsClipOnceOnTheOneShotSource) {
    struct Case {
        // Member pointers pair each play method with the clip field it should use, so one loop can
        // both call the method and empty the field.
        const char* effect;
        void (SoundManager::*play)();
        engine::ClipPtr SoundManager::*clip;
    };
    const std::vector<Case> cases = {
        {"PlayButtonClickSound", &SoundManager::PlayButtonClickSound, &SoundManager::buttonClick},
        {"PlaySwipeSound", &SoundManager::PlaySwipeSound, &SoundManager::swipeSound},
        {"PlayJumpSound", &SoundManager::PlayJumpSound, &SoundManager::jumpSound},
        {"PlaySlideSound", &SoundManager::PlaySlideSound, &SoundManager::slideSound},
        {"PlaycoinsSound", &SoundManager::PlaycoinsSound, &SoundManager::coinsSound},
        {"PlayHitSound", &SoundManager::PlayHitSound, &SoundManager::hitSound},
        {"PlaycastleGate", &SoundManager::PlaycastleGate, &SoundManager::castleGate},
        {"PlayGirlDeath", &SoundManager::PlayGirlDeath, &SoundManager::DeathGirl},
        {"PlayBoyDeath", &SoundManager::PlayBoyDeath, &SoundManager::DeathBoy},
        {"PowerUpPickFun", &SoundManager::PowerUpPickFun, &SoundManager::PowerUpPick},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effect);
        engine::audio::playLog().clear();
        // Copies the pointer before the field is emptied below; the expected name comes from this
        // copy.
        const engine::ClipPtr clip = sm->*c.clip;
        ASSERT_TRUE(clip);
        std::invoke(c.play, *sm);
        const engine::PlayEvent& e = onlyEvent();
        EXPECT_EQ(e.clip, clip->name());
        EXPECT_EQ(e.kind, engine::PlayEvent::Kind::OneShot);
        EXPECT_EQ(e.sourceId, sm->oneshot->id());

        // A missing clip makes the effect silent, without an error.
        engine::audio::playLog().clear();
        sm->*c.clip = nullptr;
        engine::log::Capture captured;
        std::invoke(c.play, *sm);
        EXPECT_EQ(captured.text(), "");
        EXPECT_TRUE(engine::audio::playLog().events().empty());
    }
    // Ten effects were each played once with a clip and once without. Nothing was rendered in
    // between, so no voice could run out, and the silent calls must have added none: 10 voices.
    EXPECT_EQ(engine::audio::mixer().voiceCount(), cases.size()) << "the effects overlap";
}

TEST_F(SoundManagerTest, SourcesAreSetUpForMusicEffectsAndFootsteps) {
    EXPECT_TRUE(sm->bgmLoop->loop());
    EXPECT_TRUE(sm->otherloop->loop());
    EXPECT_FALSE(sm->oneshot->loop());
    EXPECT_NE(sm->bgmLoop->id(), sm->oneshot->id());
    EXPECT_NE(sm->otherloop->id(), sm->oneshot->id());
    // The list holds pointers to the fields, so checking a clip copies no smart pointer.
    for (const engine::ClipPtr* clip : {&sm->BGM_MAIN, &sm->BGM_GAMESTART, &sm->BGM_GAMEPLAY, &sm->BGM_GAMEOVER,
                                        &sm->footSound, &sm->cheerVoice1, &sm->cheerVoice2, &sm->cheerVoice3})
        EXPECT_TRUE(*clip);
}

TEST_F(SoundManagerTest, PlayBgmReplacesTheMusic) {
    sm->Play_BGM(sm->BGM_MAIN);
    // The volume is set between the two plays, so the samples below also show that changing the
    // clip keeps it.
    sm->SetBackgroundMusicVolume(0.5f);
    sm->Play_BGM(sm->BGM_GAMEOVER);
    EXPECT_EQ(sm->bgmLoop->clip(), sm->BGM_GAMEOVER);
    EXPECT_TRUE(sm->bgmLoop->isPlaying());
    // One voice, not two: the first track's voice must be gone once the second starts.
    EXPECT_EQ(engine::audio::mixer().voiceCount(), 1u);

    // The music source plays the game-over loop from its start at the volume set.
    sm->BGM_GAMEOVER->build();
    // The output is interleaved stereo: 64 frames take 128 floats, and index 2 * f is the first
    // channel of frame f.
    std::vector<float> out(2 * 64);
    engine::audio::mixer().render(out.data(), 64);
    for (size_t f = 0; f < 64; ++f) ASSERT_FLOAT_EQ(out[2 * f], 0.5f * sm->BGM_GAMEOVER->samples()[f]);

    const auto& events = engine::audio::playLog().events();
    // One event for each Play_BGM call; setting the volume logs nothing. Index 1 is therefore the
    // game-over track.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].clip, sm->BGM_GAMEOVER->name());
    EXPECT_EQ(events[1].kind, engine::PlayEvent::Kind::Play);
    EXPECT_EQ(events[1].sourceId, sm->bgmLoop->id());

    // A null clip stops the music rather than leaving the old track running.
    sm->Play_BGM(nullptr);
    EXPECT_FALSE(sm->bgmLoop->isPlaying());
}

TEST_F(SoundManagerTest, OtherLoopAndMusicSettings) {
    sm->Play_OtherLoop(sm->footSound);
    EXPECT_EQ(sm->otherloop->clip(), sm->footSound);
    EXPECT_TRUE(sm->otherloop->isPlaying());
    EXPECT_EQ(onlyEvent().sourceId, sm->otherloop->id());

    sm->PlayRunningLoop(false);
    EXPECT_TRUE(sm->otherloop->isPlaying()) << "the running loop switch does nothing";

    sm->SetBackgroundMusicVolume(0.25f);
    sm->SetBackgroundMusicPitch(1.5f);
    EXPECT_FLOAT_EQ(sm->bgmLoop->volume(), 0.25f);
    EXPECT_FLOAT_EQ(sm->bgmLoop->pitch(), 1.5f);
}

TEST_F(SoundManagerTest, FirstManagerSurvivesLoadsAndKeepsPlaying) {
    sm->BGM_MAIN->build();
    sm->Play_BGM(sm->BGM_MAIN);
    auto& mixer = engine::audio::mixer();
    std::vector<float> out(2 * 100);
    // Uses up samples 0 to 99, so the next render has to begin at sample 100.
    mixer.render(out.data(), 100);

    world.loadScene("GamePlay");
    // Runs a whole frame before counting, so the duplicate need not be gone the moment loadScene
    // returns.
    world.frame(1.0f / 60);
    EXPECT_EQ(SoundManager::instance(), sm);
    EXPECT_EQ(world.findObjectsOfType<SoundManager>().size(), 1u) << "the later one destroyed itself";
    EXPECT_EQ(&sm->gameObject().scene(), &world.persistentScene());
    EXPECT_TRUE(sm->bgmLoop->isPlaying());

    // No gap: the music carries on from the sample it had reached.
    mixer.render(out.data(), 100);
    // With f = 0 this compares against sample 100, with f = 99 against sample 199. A restarted
    // track would give sample 0 first.
    for (size_t f = 0; f < 100; ++f) ASSERT_FLOAT_EQ(out[2 * f], sm->BGM_MAIN->samples()[100 + f]);

    // Returns to the scene that made the first manager; its setup runs again and must not replace
    // the survivor.
    world.loadScene("MainMenu");
    world.frame(1.0f / 60);
    EXPECT_EQ(SoundManager::instance(), sm);
    EXPECT_EQ(world.findObjectsOfType<SoundManager>().size(), 1u);
}

TEST_F(SoundManagerTest, InstanceFindsTheManagerWhenNoneIsStored) {
    // Drops the stored pointer while the object stays in the world, so instance() has to look it
    // up again.
    SoundManager::resetStatics();
    EXPECT_EQ(SoundManager::instance(), sm);
}

TEST_F(SoundManagerTest, CheerVoicesAreEquallyLikelyOnTheManagersOwnSource) {
    // A fixed seed makes the draws repeatable, so the tolerance below cannot fail by chance from
    // run to run.
    engine::random::seed(1234);
    // Names are kept as strings because cheerVoice2 is set to null later and its name is still
    // needed for counting.
    const std::array<std::string, 3> names = {sm->cheerVoice1->name(), sm->cheerVoice2->name(),
                                              sm->cheerVoice3->name()};
    constexpr int kDraws = 3000;
    for (int i = 0; i < kDraws; ++i) sm->PlayRandomCheerVoice();
    const auto* own = sm->gameObject().getComponent<engine::AudioSource>();
    ASSERT_NE(own, nullptr);
    for (const engine::PlayEvent& e : engine::audio::playLog().events()) ASSERT_EQ(e.sourceId, own->id());
    for (const std::string& name : names) {
        // Expected 1000 each; 4 standard deviations is about +-100.
        EXPECT_NEAR(static_cast<double>(engine::audio::playLog().count(name)), kDraws / 3.0, 100.0) << name;
    }

    // With one voice missing, its name must not appear again, and the first voice must still be
    // heard within 300 draws.
    sm->cheerVoice2 = nullptr;
    engine::audio::playLog().clear();
    for (int i = 0; i < 300; ++i) sm->PlayRandomCheerVoice();
    EXPECT_EQ(engine::audio::playLog().count(names[1]), 0u);
    EXPECT_GT(engine::audio::playLog().count(names[0]), 0u);
}

}  // namespace
