/*
 * Checks how an AudioSource drives the shared mixer and the play log. A test starts sounds on a
 * source, then either renders a few frames and compares the sample values or reads the logged
 * events. The clips hold constant levels, so the output tells which voices are sounding and how
 * loud. Mixer and log are global, so every test starts and ends with a reset.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace {

using engine::AudioSource;
using engine::PlayEvent;

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override { engine::audio::reset(); }
    void TearDown() override { engine::audio::reset(); }

    // Renders a single stereo frame and returns its left sample. Each call moves the playing
    // voices on by one frame.
    float renderOne() {
        float stereo[2];
        engine::audio::mixer().render(stereo, 1);
        return stereo[0];
    }

    // The last frame once a stopped voice has faded out.
    float renderPastFade() {
        // Samples are interleaved, left then right, so frame n starts at index 2 * n. The buffer
        // holds the whole fade and one frame more, and that last frame is the one returned.
        float stereo[2 * (engine::Mixer::kFadeFrames + 1)];
        engine::audio::mixer().render(stereo, engine::Mixer::kFadeFrames + 1);
        return stereo[2 * engine::Mixer::kFadeFrames];
    }

    AudioSource& source(const char* name = "speaker") { return world.createObject(name).addComponent<AudioSource>(); }

    engine::World world;
    engine::ClipPtr tenth = engine::makeClip("tenth", std::vector<float>(100, 0.1f));
    engine::ClipPtr fifth = engine::makeClip("fifth", std::vector<float>(100, 0.2f));
};

TEST_F(AudioSourceTest, PlayAndOneShotsAreLoggedAndOverlap) {
    AudioSource& s = source();
    s.setClip(tenth);
    s.play();
    s.playOneShot(fifth);
    s.playOneShot(fifth, 0.5f);
    EXPECT_TRUE(s.isPlaying());
    // The main voice gives 0.1, the first one-shot 0.2 and the second 0.2 * 0.5 = 0.1. The sum of
    // 0.4 shows that no sound replaced another.
    EXPECT_FLOAT_EQ(renderOne(), 0.1f + 0.2f + 0.1f);

    const auto& events = engine::audio::playLog().events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].clip, "tenth");
    EXPECT_EQ(events[0].kind, PlayEvent::Kind::Play);
    EXPECT_EQ(events[1].clip, "fifth");
    EXPECT_EQ(events[1].kind, PlayEvent::Kind::OneShot);
    EXPECT_EQ(events[2].object, "speaker");
    EXPECT_EQ(events[2].sourceId, s.id());
}

TEST_F(AudioSourceTest, StopSilencesMainVoiceAndOneShots) {
    AudioSource& s = source();
    s.setClip(tenth);
    // A looping voice can't run out during the fade, so silence afterwards must come from stop().
    s.setLoop(true);
    s.play();
    s.playOneShot(fifth);
    s.stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(renderPastFade(), 0.0f);
}

TEST_F(AudioSourceTest, NewClipStopsTheOldOne) {
    AudioSource& s = source();
    s.setClip(tenth);
    s.play();
    s.setClip(tenth);
    EXPECT_TRUE(s.isPlaying()) << "the same clip again changes nothing";
    // A different clip stops the source and doesn't start by itself; play() has to be called
    // again.
    s.setClip(fifth);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, SettingsReachPlayingVoices) {
    AudioSource& s = source();
    s.setClip(tenth);
    s.setLoop(true);
    s.play();
    // Changed while the voice is playing: the next frame must already be 0.1 * 0.5 = 0.05, without
    // another play().
    s.setVolume(0.5f);
    EXPECT_FLOAT_EQ(renderOne(), 0.05f);
    engine::AudioListener::setVolume(0.0f);
    EXPECT_EQ(renderOne(), 0.0f);
    EXPECT_TRUE(s.isPlaying()) << "a muted listener does not stop sources";
    engine::AudioListener::setVolume(1.0f);
    // Volumes above 1 are clamped to 1.
    s.setVolume(7.0f);
    EXPECT_FLOAT_EQ(s.volume(), 1.0f);
}

TEST_F(AudioSourceTest, MissingClipPlaysNothing) {
    AudioSource& s = source();
    s.play();
    s.playOneShot(nullptr);
    EXPECT_FALSE(s.isPlaying());
    // A call without a clip must leave no event either, so the log lists only sounds that could be
    // heard.
    EXPECT_TRUE(engine::audio::playLog().events().empty());
}

TEST_F(AudioSourceTest, InactiveObjectStopsAndCannotPlay) {
    AudioSource& s = source();
    s.setClip(tenth);
    s.setLoop(true);
    s.play();
    s.gameObject().setActive(false);
    EXPECT_FALSE(s.isPlaying());
    s.play();
    s.playOneShot(fifth);
    EXPECT_EQ(renderPastFade(), 0.0f);
    // Only the play() before deactivation is logged. The two calls on the inactive object leave no
    // trace.
    EXPECT_EQ(engine::audio::playLog().events().size(), 1u);
}

TEST_F(AudioSourceTest, DestroyedObjectStops) {
    AudioSource& s = source();
    s.setClip(tenth);
    s.setLoop(true);
    s.play();
    s.playOneShot(fifth);
    world.destroy(s.gameObject());
    // The check comes after a frame has run, which gives the world the chance to carry out the
    // destroy. Counting voices covers both the loop and the one-shot.
    world.frame(1.0f / 60);
    EXPECT_EQ(engine::audio::mixer().voiceCount(), 0u);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenEnabled) {
    // The build bracket lets the clip and the flag be set before the object is enabled, which is
    // when playOnAwake takes effect.
    world.beginBuild();
    AudioSource& s = source();
    s.setClip(tenth);
    s.setPlayOnAwake(true);
    world.endBuild();
    EXPECT_TRUE(s.isPlaying());
    s.gameObject().setActive(false);
    s.gameObject().setActive(true);
    EXPECT_TRUE(s.isPlaying()) << "plays again each time it is enabled";
    // One start from endBuild and one from switching the object off and on again.
    EXPECT_EQ(engine::audio::playLog().count("tenth"), 2u);
}

}  // namespace
