/*
 * Runs the audio back end once on SDL's dummy driver and once on a driver name that does not
 * exist. `AudioDriver` sets the environment variable, so it has to be constructed before `init`.
 * The first test follows a played clip to a device thread that renders without the test's help,
 * then closes the device; the second calls `init` twice and reads the captured log.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace {

// Picks an SDL audio driver for one test and puts the null back end back afterwards.
class AudioDriver {
public:
    explicit AudioDriver(const char* driver) { setenv("SDL_AUDIODRIVER", driver, 1); }
    // Runs even when an `ASSERT_` leaves the test early. The driver is declared before the world,
    // so the world and its sources are gone by the time `shutdown` is called.
    ~AudioDriver() {
        engine::audio::shutdown();
        engine::audio::reset();
        unsetenv("SDL_AUDIODRIVER");
    }
};

TEST(AudioBackend, DeviceCallbackPullsFromTheMixer) {
    AudioDriver driver("dummy");
    engine::audio::init(true);
    ASSERT_TRUE(engine::audio::hasDevice());
    EXPECT_STREQ(engine::audio::backendName(), "sdl");

    engine::World world;
    auto& source = world.createObject("speaker").addComponent<engine::AudioSource>();
    source.setClip(engine::makeClip("hum", std::vector<float>(4800, 0.1f)));
    source.setLoop(true);
    source.play();
    EXPECT_EQ(engine::audio::playLog().count("hum"), 1u) << "plays are logged on a device too";

    // The device thread renders on its own; give it a few of its periods.
    const std::uint64_t before = engine::audio::mixer().framesRendered();
    // The loop ends as soon as the count moves; the deadline turns a stalled device into a failed
    // check instead of a hang.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (engine::audio::mixer().framesRendered() == before && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_GT(engine::audio::mixer().framesRendered(), before);

    engine::audio::shutdown();
    EXPECT_STREQ(engine::audio::backendName(), "null");
    EXPECT_TRUE(source.isPlaying()) << "sources carry on silently without a device";
}

TEST(AudioBackend, MissingDeviceFallsBackAndSaysSoOnce) {
    AudioDriver driver("no_such_driver");
    engine::log::Capture logged;
    engine::audio::init(true);
    engine::audio::init(true);
    const std::string err = logged.text();
    EXPECT_STREQ(engine::audio::backendName(), "null");
    const auto first = err.find("no audio device: sound is off (");
    ASSERT_NE(first, std::string::npos) << err;
    // Searching from one past the first match can only find a second notice.
    EXPECT_EQ(err.find("no audio device", first + 1), std::string::npos) << err;
}

}  // namespace
