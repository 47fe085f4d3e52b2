/*
 * Checks that a recorded input stream, written to a file and read back, drives the game to exactly
 * the same state. Scripted frames go through an InputRecorder into a temporary file and return
 * through an InputPlayer, first compared frame by frame. The same trip is then judged by its
 * effect: a small world is run live while recording and again from the file, and the hashes of its
 * movement must match. A table of malformed files covers the reader's error messages in between.
 */
#include "engine/input/Replay.h"

#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/FrameBuilder.h"
#include "engine/input/Input.h"
#include "tests/storage/TempDir.h"

namespace inputtest {
namespace {

using engine::FrameBuilder;
using engine::GamepadButton;
using engine::Input;
using engine::InputFrame;
using engine::InputPlayer;
using engine::InputRecorder;
using engine::Key;
using engine::Vec2;
using engine::testing_support::TempDir;
using engine::testing_support::writeFile;

// A script that touches every part of a frame, with awkward floats (thirds, tiny and
// negative zero) that a careless text format would round.
void scriptedEvents(FrameBuilder& b, int frame) {
    // An eight-frame cycle whose cases lean on each other: W goes down in case 0 and up in case 1,
    // E goes down in case 1 and up in case 6. Call it with consecutive frame numbers on one
    // builder, or the releases will have nothing to release.
    switch (frame % 8) {
        case 0: b.keyDown(Key::W); b.mouseMoveTo({100.0f / 3.0f, 1e-7f}); b.mouseButtonDown(0); break;
        case 1: b.keyUp(Key::W); b.keyDown(Key::E); b.mouseMoveTo({-0.0f, 700.25f}); break;
        // The next two cases subtract 1 and 2 from the frame number to reach the same finger:
        // frames 10, 11 and 12 all use id 50.
        case 2: b.touchDown(40 + frame, {10.5f, 20.125f}); b.scroll(-1.5f); break;
        case 3: b.touchMove(40 + frame - 1, {11.0f / 7.0f, 3.0f}); b.mouseButtonUp(0); break;
        case 4: b.touchUp(40 + frame - 2, {12.0f, 3.0f}); b.gamepadAdded(); break;
        case 5: b.gamepadAxis(engine::GamepadAxis::LeftX, 0.7f); b.gamepadButtonDown(GamepadButton::DpadLeft); break;
        case 6: b.gamepadButtonUp(GamepadButton::DpadLeft); b.keyUp(Key::E); b.keyDown(Key::Ctrl); b.keyDown(Key::Q); break;
        // Ends the cycle with nothing held, and changes the window width each time: 547 at frame
        // 7, 555 at frame 15.
        default: b.releaseAll(); b.gamepadRemoved(); b.setWindowSize({540 + frame, 960}); break;
    }
}

std::vector<InputFrame> scriptedFrames(int count) {
    FrameBuilder b;
    b.setWindowSize({540, 960});
    std::vector<InputFrame> frames;
    for (int i = 0; i < count; ++i) {
        scriptedEvents(b, i);
        // Mixes two frame times, neither of which has an exact short decimal form, so a rounded dt
        // in the file would show.
        frames.push_back(b.endFrame(i % 3 == 0 ? 1.0f / 60.0f : 1.0f / 59.0f));
    }
    return frames;
}

TEST(Replay, RecordedFramesPlayBackBitForBit) {
    TempDir dir;
    const auto file = dir.path() / "run.input";
    // Forty frames are five full cycles of the script, so every case is recorded.
    const std::vector<InputFrame> frames = scriptedFrames(40);
    std::string error;
    {
        // The recorder lives just in this block; it is destroyed before the player opens the file.
        // The date value contains colons, which the metadata must carry through unchanged.
        auto recorder = InputRecorder::create(file, {{"seed", "42"}, {"date", "2024-02-29T23:59:00"}}, error);
        ASSERT_TRUE(recorder) << error;
        for (const InputFrame& f : frames) ASSERT_TRUE(recorder->write(f));
    }
    auto player = InputPlayer::open(file, error);
    ASSERT_TRUE(player) << error;
    EXPECT_EQ(player->frameCount(), frames.size());
    EXPECT_EQ(player->meta("seed"), "42");
    EXPECT_EQ(player->meta("date"), "2024-02-29T23:59:00");
    // A key that was never written gives no value, not an empty string.
    EXPECT_EQ(player->meta("scene"), std::nullopt);
    for (size_t i = 0; i < frames.size(); ++i) {
        const InputFrame& back = player->next();
        ASSERT_EQ(back, frames[i]) << "frame " << i << "\n  wrote " << engine::encodeFrame(frames[i])
                                   << "\n  read  " << engine::encodeFrame(back);
        // Negative zero equals zero under ==, so the frame comparison above cannot see a lost
        // minus sign. The script sets such an x in case 1.
        EXPECT_EQ(std::signbit(back.mousePosition.x), std::signbit(frames[i].mousePosition.x)) << i;
    }
    EXPECT_TRUE(player->finished());
    EXPECT_EQ(player->next(), InputFrame{});  // then empty frames
    EXPECT_EQ(player->next(), InputFrame{});
}

TEST(Replay, BadRecordingsNameTheFileAndLine) {
    TempDir dir;
    const auto file = dir.path() / "bad.input";
    const std::string good = std::string(engine::kRecordingHeader) + "\nmeta seed 1\nf dt=0.016\n";
    struct Case {
        std::string content;
        std::string message;  // after "<file>:"
    };
    const Case cases[] = {
        {"", "1: the file is empty"},
        {"P6 540 960\n", "1: not an input recording"},
        {"bendrunner-input 2\nf\n", "1: recording format 2 is not one this game reads"},
        {good + "f k=W,Hyper\n", "4: unknown button or key \"Hyper\""},
        {good + "f mp=12,x\n", "4: bad value \"12,x\" for field mp"},
        {good + "f t=0:Flying:1,2:0,0\n", "4: bad value"},
        {good + "f mp=1,2 zz=1\n", "4: unknown field \"zz\""},
        {good + "f dt\n", "4: expected name=value"},
        {good + "garbage\n", "4: expected a frame line"},
        // Values must be finite and in range.
        {good + "f dt=nan\n", "4: bad value \"nan\" for field dt (frame seconds above 0, at most 1)"},
        {good + "f dt=inf\n", "4: bad value \"inf\" for field dt"},
        {good + "f dt=-5\n", "4: bad value \"-5\" for field dt"},
        {good + "f dt=0\n", "4: bad value \"0\" for field dt"},
        {good + "f dt=1e30\n", "4: bad value \"1e30\" for field dt"},
        {good + "f win=-5,-5\n", "4: bad value \"-5,-5\" for field win (a width and height"},
        {good + "f win=540,0\n", "4: bad value \"540,0\" for field win"},
        {good + "f mp=nan,1\n", "4: bad value \"nan,1\" for field mp"},
        {good + "f acc=0,inf,0\n", "4: bad value \"0,inf,0\" for field acc"},
        {good + "f t=0:Began:1,nan:0,0\n", "4: bad value"},
        {good + "f ls=2,0\n", "4: bad value \"2,0\" for field ls (a stick position"},
        {good + "f lt=-1\n", "4: bad value \"-1\" for field lt (a trigger pull"},
        {good + "f sc=inf\n", "4: bad value \"inf\" for field sc"},
        // A line with no end in sight (once read whole into memory).
        {good + std::string(70000, 'f'), "4: a line is longer than 64 KB"},
    };
    for (const Case& c : cases) {
        writeFile(file, c.content);
        std::string error;
        EXPECT_FALSE(InputPlayer::open(file, error)) << c.content;
        // rfind with position 0 tests for a prefix, so a case may give just the start of a
        // message.
        EXPECT_EQ(error.rfind(file.string() + ":" + c.message, 0), 0u) << error;
    }
    std::string error;
    writeFile(file, good + "f md=0 mp=1,2");  // a last line cut before its newline still reads
    auto player = InputPlayer::open(file, error);
    ASSERT_TRUE(player) << error;
    // Skips the frame that belongs to the valid prefix; the one cut before its newline comes
    // second.
    player->next();
    EXPECT_EQ(player->next().mousePosition, Vec2(1, 2));
    EXPECT_EQ(player->warning(), "");

    // Cut in the middle of a value, as a full disk leaves it: the frames before it play.
    writeFile(file, good + "f dt=0.016\nf dt=0.016 mp=1,");
    player = InputPlayer::open(file, error);
    ASSERT_TRUE(player) << error;
    // Counts the frame of the prefix and the complete one after it. The cut line is the fifth in
    // the file and is dropped with a warning, not an error.
    EXPECT_EQ(player->frameCount(), 2u);
    EXPECT_EQ(player->warning().rfind(file.string() + ":5: the last line is cut short", 0), 0u) << player->warning();

    EXPECT_FALSE(InputPlayer::open(dir.path() / "missing.input", error));
    EXPECT_NE(error.find("missing.input: cannot read"), std::string::npos) << error;
    // The parent folders do not exist, and create must report that rather than make them.
    EXPECT_FALSE(InputRecorder::create(dir.path() / "no" / "such" / "dir.input", {}, error));
    EXPECT_NE(error.find("dir.input: cannot write"), std::string::npos) << error;
}

// Moves by tilt, jumps by a random amount on a swipe and drifts by touch and pointer, so
// its state depends on every kind of input and on the random draws.
class Toy : public engine::Component {
public:
    // A swipe and a click each take an extra random draw, so a lost or added event changes not
    // just this frame but every later draw too.
    void update() override {
        engine::Vec3 p = transform().position();
        p.x += Input::acceleration().x * engine::Time::deltaTime() * 10.0f;
        if (auto swipe = Input::keySwipe()) p.y += engine::random::range(0.5f, 1.5f) * static_cast<float>(*swipe);
        if (Input::getMouseButtonDown(0)) p.z += Input::mousePosition().x * engine::random::value();
        for (int i = 0; i < Input::touchCount(); ++i) p.z += Input::getTouch(i).deltaPosition.y * 0.01f;
        // Drawn each frame whatever the input, so the seed matters even in a run without events.
        p.y += engine::random::range(0, 3) * 0.001f;
        transform().setPosition(p);
    }
};

std::uint64_t hashOf(const engine::Vec3& p, std::uint64_t h) {
    std::uint32_t bits[3];
    // Copies the raw bits, so a difference in the last bit of a float changes the hash. This needs
    // Vec3 to begin with its three floats, 12 bytes in all.
    std::memcpy(bits, &p, sizeof bits);
    // Multiplying after each xor makes the order of the words count; the unsigned product simply
    // wraps at 64 bits.
    for (std::uint32_t b : bits) h = (h ^ b) * 1099511628211ULL;
    return h;
}

// Runs 300 frames of a toy world at a fixed frame time with input from `next`, and
// hashes the toy's position after every frame.
std::uint64_t runToy(std::uint64_t seed, const std::function<InputFrame()>& next) {
    engine::World world;
    engine::random::seed(seed);
    // Input is global, so keys held at the end of an earlier run would otherwise leak into this
    // one.
    Input::reset();
    // The hook sets the input at the start of each frame, before the toy's update reads it.
    world.onFrameStart = [&] { Input::setFrame(next()); };
    engine::GameObject& toy = world.createObject("Toy");
    toy.addComponent<Toy>();
    std::uint64_t h = 1469598103934665603ULL;
    for (int i = 0; i < 300; ++i) {
        world.frame(1.0f / 60.0f);
        // Passes the running hash on, so a path that strays and comes back to the same end
        // position still gives another value.
        h = hashOf(toy.transform().position(), h);
    }
    Input::reset();
    return h;
}

TEST(Replay, ReplayedRunEndsInTheSameState) {
    TempDir dir;
    const auto file = dir.path() / "toy.input";
    std::string error;
    std::uint64_t live = 0;
    {
        auto recorder = InputRecorder::create(file, {}, error);
        ASSERT_TRUE(recorder) << error;
        FrameBuilder builder;
        builder.setWindowSize({540, 960});
        int frame = 0;
        // Records each frame and returns the same one to the world, so the file holds exactly the
        // 300 frames the toy saw.
        live = runToy(7, [&] {
            scriptedEvents(builder, frame++);
            InputFrame f = builder.endFrame(1.0f / 60.0f);
            recorder->write(f);
            return f;
        });
    }
    auto player = InputPlayer::open(file, error);
    ASSERT_TRUE(player) << error;
    // Same seed and same frames: the player must supply all 300 without falling back to empty
    // ones.
    EXPECT_EQ(runToy(7, [&] { return player->next(); }), live);

    // The hash does see the draws and the input: another seed, or no input, ends elsewhere.
    player = InputPlayer::open(file, error);
    // The player was opened again because the first replay had read it to its end, after which it
    // gives just empty frames. That way the seed is the one thing that differs here.
    EXPECT_NE(runToy(8, [&] { return player->next(); }), live);
    EXPECT_NE(runToy(7, [] { return InputFrame{}; }), live);
}

}  // namespace
}  // namespace inputtest
