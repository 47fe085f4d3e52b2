/*
 * Checks that a ClipBuilder runs clip recipes on another thread, in the order they were added, and
 * that stopping it drops what is still queued. The recipes record or block from inside the build,
 * which lets the tests see and steer the worker.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/audio/ClipBuilder.h"

namespace {

using engine::AudioClip;
using engine::ClipPtr;

TEST(ClipBuilder, BuildsEveryClipInOrderOffTheCallingThread) {
    // The recipes write both vectors without a lock, so they may be read only after waitIdle
    // returns.
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    auto recipe = [&](int n) {
        return AudioClip::Recipe([&, n] {
            order.push_back(n);
            threads.push_back(std::this_thread::get_id());
            return std::vector<float>(4, 0.1f);
        });
    };
    std::vector<ClipPtr> clips;
    for (int n = 0; n < 3; ++n) clips.push_back(engine::makeClip("c", recipe(n)));
    engine::ClipBuilder builder;
    for (const ClipPtr& c : clips) builder.add(c);
    builder.waitIdle();
    for (const ClipPtr& c : clips) EXPECT_TRUE(c->ready());
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    for (std::thread::id id : threads) EXPECT_NE(id, std::this_thread::get_id());
}

TEST(ClipBuilder, StopFinishesTheClipInHandAndDropsTheRest) {
    std::atomic<bool> started = false, release = false;
    // Holds the worker inside this build until release is set, so the second clip stays queued
    // behind it.
    const ClipPtr slow = engine::makeClip("slow", AudioClip::Recipe([&] {
        started = true;
        while (!release) std::this_thread::yield();
        return std::vector<float>(4, 0.1f);
    }));
    const ClipPtr queued = engine::makeClip("queued", AudioClip::Recipe([] { return std::vector<float>(4, 0.2f); }));
    engine::ClipBuilder builder;
    builder.add(slow);
    builder.add(queued);
    while (!started) std::this_thread::yield();
    // stop needs its own thread because it waits for the slow clip, which cannot finish until
    // release is set below. The queue falling to zero shows that stop has dropped the second clip
    // before the worker is let go.
    std::thread stopper([&] { builder.stop(); });
    while (builder.queued() > 0) std::this_thread::yield();
    release = true;
    stopper.join();
    EXPECT_TRUE(slow->ready());
    EXPECT_FALSE(queued->ready());
    EXPECT_EQ(queued->samples().size(), 4u) << "a dropped clip still builds when asked";
}

}  // namespace
