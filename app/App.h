#pragma once
// One run of the program: the save store, the world and its scenes, the window or the
// headless loop, input (live, recorded or replayed), and what is reported at exit.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>

#include <glm/vec2.hpp>

#include "app/Options.h"
#include "app/RunObserver.h"
#include "app/RunStats.h"
#include "engine/input/FrameBuilder.h"
#include "engine/platform/Host.h"

namespace engine {
class DataDirLock;
class InputPlayer;
class InputRecorder;
class Renderer;
class SdlInputSource;
class Window;
class World;
namespace ui {
class UiRenderer;
}
}  // namespace engine

class Bot;
class UiScript;

// The host app a run talks to; nullptr with error when it cannot be had.
using HostMaker = std::function<std::unique_ptr<engine::HostApp>(const Options&, std::string& error)>;

// The desktop's choice: the scripted host with --host-script, else the desktop stand-in.
std::unique_ptr<engine::HostApp> hostFromOptions(const Options& options, std::string& error);

class App {
public:
    explicit App(Options options, HostMaker makeHost = hostFromOptions);
    ~App();
    // Runs until the player quits or --seconds have passed; returns the exit code.
    int run();

private:
    bool setUp(std::string& error);
    bool openDisplay(std::string& error);
    bool openRenderers(std::string& error);
    bool openDisplayBesideWorld(std::string& error);
    void useFrameSize(glm::ivec2 size);
    bool openInputFiles(std::string& error);
    bool adoptRecordedSettings(std::string& error);
    bool setUpHost(std::string& error);
    bool openSaveStore(std::string& error);
    bool startAudioCapture(std::string& error);  // --audio-out
    bool endAudioCapture();  // false when another game holds the data directory
    std::filesystem::path makeBotDataDir();
    void removeBotDataDir();
    void installScreenshotKey();
    void startWorld();
    bool frame();  // one frame; false once the run is over
    int close();   // after the last frame: reports, shuts down, returns the exit code
    float nextFrameSeconds();
    void pumpEvents();
    // Feeds the frame's input; returns the seconds the frame is to last.
    float feedInput(engine::World& world, float seconds);
    engine::InputFrame nextInput(engine::World& world, float seconds);
    void renderFrame(engine::World& world);
    bool finished() const;
    void printPeriodicStats(engine::World& world);
    bool finish(engine::World& world);  // false when the screenshot could not be written

    Options options_;
    HostMaker makeHost_;
    std::filesystem::path dataDir_;
    std::unique_ptr<engine::DataDirLock> dataDirLock_;
    std::filesystem::path botDataDir_;  // made for a bot run, removed at exit
    RunStats stats_;
    RunObserver observer_;
    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<engine::Renderer> renderer_;
    std::unique_ptr<engine::ui::UiRenderer> ui_;
    std::unique_ptr<engine::SdlInputSource> liveInput_;
    engine::FrameBuilder scriptedInput_;  // headless runs: no device, only the bot's hands
    std::unique_ptr<engine::InputRecorder> recorder_;
    std::unique_ptr<engine::InputPlayer> player_;
    std::unique_ptr<Bot> bot_;
    std::unique_ptr<UiScript> script_;
    int setUpFailure_ = 1;  // the exit code when setting up fails; 2: a script was refused
    std::unique_ptr<engine::World> world_;
    std::chrono::steady_clock::time_point lastFrame_ = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point loopStart_ = std::chrono::steady_clock::now();
    double renderMs_ = 0.0;
    std::int64_t printedStats_ = 0;
    bool quit_ = false;
};
