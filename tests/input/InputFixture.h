#pragma once
// A clean input state per test and helpers to run one frame of scripted events.
#include <gtest/gtest.h>

#include <functional>

#include "engine/input/FrameBuilder.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"

namespace inputtest {

using engine::FrameBuilder;
using engine::Input;
using engine::InputFrame;
using engine::Key;
using engine::Vec2;
using engine::Vec3;

constexpr float kFrame = 1.0f / 60.0f;

class InputTest : public ::testing::Test {
protected:
    InputTest() {
        Input::reset();
        engine::Screen::reset();
        builder.setWindowSize({540, 960});
    }
    ~InputTest() override {
        Input::reset();
        engine::Screen::reset();
    }

    // Runs the events, ends the frame and makes it the one Input reads.
    const InputFrame& step(const std::function<void(FrameBuilder&)>& events = {}) {
        if (events) events(builder);
        Input::setFrame(builder.endFrame(kFrame));
        return Input::frame();
    }

    FrameBuilder builder;
};

}  // namespace inputtest
