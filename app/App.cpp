#include "app/App.h"

#include "app/Bot.h"
#include "app/UiScript.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "ads/AdEmpty.h"
#include "ads/HostMessages.h"
#include "content/Scenes.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Bindings.h"
#include "engine/input/Input.h"
#include "engine/input/Replay.h"
#include "engine/input/SdlInputSource.h"
#include "engine/input/UiPointer.h"
#include "engine/platform/Application.h"
#include "engine/platform/Browser.h"
#include "engine/platform/DesktopHost.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/FrameLoop.h"
#include "engine/platform/Host.h"
#include "engine/platform/ScriptedHost.h"
#include "engine/platform/SharedContext.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SideTask.h"
#include "engine/platform/StopSignals.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/storage/DataDirLock.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Strings.h"
#include "engine/ui/UiQuery.h"
#include "menus/SettingsPanel.h"
#include "engine/ui/UiRenderer.h"
#include "runner/TakingScreenShots.h"

namespace {

constexpr float kHeadlessFrame = 1.0f / 60.0f;
constexpr float kLongestFrame = 0.1f;  // a stall is not allowed to jump the game ahead

using Clock = std::chrono::steady_clock;

std::uint64_t timeSeed() {
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

std::unique_ptr<engine::HostApp> hostFromOptions(const Options& options, std::string& error) {
    if (!options.hostScript.empty()) {
        auto scripted = engine::ScriptedHost::load(options.hostScript, error);
        if (!scripted) return nullptr;
        scripted->platform = options.hostPlatform;
        scripted->enableAd = options.hostEnableAd;
        return scripted;
    }
    engine::DesktopHost::Settings settings;
    settings.platform = options.hostPlatform;
    settings.enableAd = options.hostEnableAd;
    settings.live = options.adsLive;
    settings.answerTo = ads::kFacadeObject;
    return std::make_unique<engine::DesktopHost>(settings);
}

App::App(Options options, HostMaker makeHost) : options_(std::move(options)), makeHost_(std::move(makeHost)) {}

App::~App() = default;

bool App::openSaveStore(std::string& error) {
    dataDir_ = options_.dataDir.empty() ? engine::defaultDataDir() : std::filesystem::path(options_.dataDir);
    // A bot never plays on the player's own save: it gets a directory of its own.
    if (options_.bot && options_.dataDir.empty()) {
        dataDir_ = makeBotDataDir();
        if (dataDir_.empty()) {
            engine::installPrefs(nullptr);
            return true;
        }
    }
    std::error_code ignored;  // a directory that cannot be made is reported by the store
    std::filesystem::create_directories(dataDir_, ignored);
    if (engine::DataDirLock::acquire(dataDir_, dataDirLock_, error) == engine::DataDirLock::Outcome::Busy) return false;
    error.clear();
    engine::installPrefs(engine::openSaveStore(dataDir_).store);
    return true;
}

// A fresh directory under the system's temporary one, removed at exit; empty (a save
// only in memory) when none can be made.
std::filesystem::path App::makeBotDataDir() {
    std::error_code ignored;
    std::string pattern = (std::filesystem::temp_directory_path(ignored) / "bendrunner-bot-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        engine::log::error("cannot make a temporary data directory for the bot: " + pattern);
        return {};
    }
    botDataDir_ = pattern;
    return botDataDir_;
}

void App::removeBotDataDir() {
    if (botDataDir_.empty()) return;
    engine::installPrefs(nullptr);  // closes the file first
    std::error_code ignored;
    std::filesystem::remove_all(botDataDir_, ignored);
}

void App::installScreenshotKey() {
    // The screenshot key's files go under the data directory, beside the save file.
    TakingScreenShots::capture = [this](const std::string& file, int superSize) {
        if (!renderer_) return false;
        const std::filesystem::path full = dataDir_ / file;
        std::error_code ignored;
        std::filesystem::create_directories(full.parent_path(), ignored);
        std::string error;
        if (renderer_->saveScreenshot(full.string(), superSize, &error)) return true;
        engine::log::error(error);
        return false;
    };
}

bool App::openDisplay(std::string& error) {
    if (options_.headless && options_.noRender) return true;
    engine::WindowOptions wo;
    wo.width = options_.width;
    wo.height = options_.height;
    wo.headless = options_.headless;
    wo.fitDesktop = !options_.sizeGiven;
    window_ = engine::Window::open(wo, &error);
    if (!window_ || !openRenderers(error)) return false;
    // One GL context for the whole run: its textures can hold the only copy of each atlas page.
    engine::ui::AtlasPage::keepPixelsAfterUpload(false);
    renderer_->overlay = [this](int w, int h) { ui_->draw(w, h); };
    if (!options_.headless) {
        liveInput_ = std::make_unique<engine::SdlInputSource>(
            window_->size(), engine::Vec2(window_->frameSize()) / engine::Vec2(window_->size()));
        std::string why;
        if (!liveInput_->openDevices(&why)) engine::log::error("gamepad and sensors unavailable: " + why);
    }
    return true;
}

// With an empty driver shader cache, compiling shader variants is most of the start:
// the scene's compile on a second context while the UI's compile on this one, and the
// scene's warm-up here then finds its variants in the driver's cache.
bool App::openRenderers(std::string& error) {
    renderer_ = engine::Renderer::create(*window_, &error);
    if (!renderer_) return false;
    const auto helper = engine::SharedContext::open(*window_);
    {
        const engine::SideTask sceneVariants([&] {
            if (!helper || !helper->makeCurrent()) return;
            renderer_->warmUp();
            helper->release();
        });
        ui_ = engine::ui::UiRenderer::create(&error);
    }
    if (!ui_) return false;
    renderer_->warmUp();
    return true;
}

bool App::openInputFiles(std::string& error) {
    if (!options_.script.empty()) {
        script_ = UiScript::load(options_.script, error);
        if (!script_) {
            setUpFailure_ = 2;
            return false;
        }
    }
    if (!options_.replay.empty()) {
        player_ = engine::InputPlayer::open(options_.replay, error);
        if (!player_ || !adoptRecordedSettings(error)) return false;
        if (!player_->warning().empty()) engine::log::error(player_->warning());
    }
    if (!options_.record.empty()) {
        // The seed and the device clock's start are fixed now and written down, so the
        // replay can take them: without them it would draw and read the date anew.
        if (!options_.seed) options_.seed = timeSeed();
        if (options_.date.empty()) options_.date = engine::DeviceClock::now().toString();
        const std::map<std::string, std::string> meta{
            {"scene", options_.scene}, {"seed", std::to_string(*options_.seed)}, {"date", options_.date}};
        recorder_ = engine::InputRecorder::create(options_.record, meta, error);
        if (!recorder_) return false;
    }
    return true;
}

// A replay repeats its run only with the recorded seed, scene and date, so they are the
// defaults.
bool App::adoptRecordedSettings(std::string& error) {
    if (const auto date = player_->meta("date"); date && options_.date.empty()) options_.date = *date;
    if (!options_.seed) {
        std::uint64_t seed = 0;
        const auto recorded = player_->meta("seed");
        if (recorded && std::from_chars(recorded->data(), recorded->data() + recorded->size(), seed).ec == std::errc())
            options_.seed = seed;
    }
    const auto scene = player_->meta("scene");
    if (options_.sceneGiven || !scene) return true;
    if (*scene != "MainMenu" && *scene != "GamePlay") {
        error = options_.replay + ": the recorded scene \"" + *scene + "\" is not MainMenu or GamePlay";
        return false;
    }
    options_.scene = *scene;
    return true;
}

// On the game thread, before the first scene is built; with live adverts the host turns
// them on the way a phone host does, with its first message.
bool App::setUpHost(std::string& error) {
    std::unique_ptr<engine::HostApp> host = makeHost_(options_, error);
    if (!host) {
        if (!options_.hostScript.empty()) setUpFailure_ = 2;  // the script was refused
        return false;
    }
    if (!options_.hostLog.empty() && !engine::Host::openLog(options_.hostLog, error)) return false;
    engine::Host::install(std::move(host));
    ads::listenToHost();
    AdEmpty::keepDebugLog = options_.verbose;
    if (options_.adsLive) engine::Host::post({ads::kFacadeObject, "SetAdTagToTrue", ""});
    return true;
}

bool App::setUp(std::string& error) {
    if (!openSaveStore(error) || !openInputFiles(error)) return false;
    if (!setUpHost(error)) return false;
    engine::random::seed(options_.seed.value_or(timeSeed()));
    if (!options_.date.empty() && !engine::DeviceClock::start(options_.date, error)) return false;
    if (options_.bot) bot_ = std::make_unique<Bot>(options_.seed.value_or(1), options_.botSkill);
    installScreenshotKey();
    SettingsPanel::setForcedLanguage(engine::ui::languageFromCode(options_.lang));
    // The size asked for until the window says what it got.
    useFrameSize({options_.width, options_.height});
    return true;
}

void App::useFrameSize(glm::ivec2 size) {
    engine::Screen::setSize(size.x, size.y);
    engine::ui::Canvas::setScreenSize({size.x, size.y});
    scriptedInput_.setWindowSize(size);
}

// The world is built while the window and its GL context open, which takes the driver
// most of the start-up: neither needs the other.
bool App::openDisplayBesideWorld(std::string& error) {
    bool opened = false;
    {
        const engine::SideTask build([this] { startWorld(); });
        opened = openDisplay(error);
    }
    if (opened && window_) useFrameSize(window_->frameSize());
    return opened;
}

int App::run() {
    engine::log::setEnabled(options_.verbose);
    engine::catchStopSignals();
    std::string error;
    if (setUp(error)) {
        engine::audio::init(!options_.headless);
        if (startAudioCapture(error) && openDisplayBesideWorld(error)) {
            loopStart_ = Clock::now();
            return engine::runFrameLoop([this] { return frame(); }, [this] { return close(); });
        }
    }
    engine::log::error(error);
    engine::Host::reset();
    world_.reset();
    engine::audio::shutdown();
    removeBotDataDir();
    return setUpFailure_;
}

bool App::startAudioCapture(std::string& error) {
    return options_.audioOut.empty() || engine::audio::captureTo(options_.audioOut, error);
}

bool App::endAudioCapture() {
    std::string error;
    if (engine::audio::endCapture(error)) return true;
    engine::log::error(error);
    return false;
}

// Not on the game's thread (see openDisplayBesideWorld): touches no GL and no window.
void App::startWorld() {
    world_ = std::make_unique<engine::World>();
    engine::World& world = *world_;
    // Headless runs take real time from the frame clock, so waits on it repeat exactly.
    if (options_.headless) engine::Time::setRealtimeSource(engine::Time::frameClock);
    content::registerScenes(world);
    world.onRender = [this, &world] { renderFrame(world); };
    world.onFrameStart = [] { engine::Host::deliver(); };
    world.loadScene(options_.scene);
    // Laying the UI out once makes its glyphs and pictures here rather than in the first frame.
    if (!(options_.headless && options_.noRender)) {
        engine::ui::DrawList ahead;
        engine::ui::buildDrawList(ahead);
    }
}

int App::close() {
    stats_.wallMs = msSince(loopStart_);
    stats_.renderMs = renderMs_;
    int exitCode = finish(*world_) ? 0 : 1;
    // A script with a step that could not be done fails the run, so tests notice.
    if (script_ && script_->failed()) exitCode = 2;
    engine::Host::reset();  // the desktop host's overlay goes with the world
    world_.reset();
    TakingScreenShots::capture = nullptr;
    if (!endAudioCapture()) exitCode = 1;
    engine::audio::shutdown();
    removeBotDataDir();
    engine::installPrefs(nullptr);  // the save file closes before the lock goes
    dataDirLock_.reset();
    // Ended by a signal: the shell's convention, after a clean finish.
    return engine::stopSignal() ? 128 + engine::stopSignal() : exitCode;
}

float App::nextFrameSeconds() {
    if (options_.headless) return kHeadlessFrame;
    const Clock::time_point now = Clock::now();
    const float seconds = std::chrono::duration<float>(now - lastFrame_).count();
    lastFrame_ = now;
    return std::clamp(seconds, 0.0f, kLongestFrame);
}

void App::pumpEvents() {
    if (!liveInput_) return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) quit_ = true;
        window_->handleEvent(event);
        liveInput_->handleEvent(event);
    }
    if (window_->shouldClose()) quit_ = true;
}

engine::InputFrame App::nextInput(engine::World& world, float seconds) {
    if (player_) return player_->next();
    // The bot's hands replace the player's; the window still answers to closing.
    engine::FrameBuilder& hands = liveInput_ && !bot_ ? liveInput_->builder() : scriptedInput_;
    if (bot_) {
        const auto start = Clock::now();
        bot_->act(world, hands, seconds);
        stats_.botMs += msSince(start);
    }
    if (script_) script_->play(engine::Time::frameClock(), hands);
    return hands.endFrame(seconds);
}

float App::feedInput(engine::World& world, float seconds) {
    engine::InputFrame frame = nextInput(world, seconds);
    if (recorder_) {
        std::string error;
        if (!recorder_->write(frame, &error)) {
            engine::log::error(error);
            recorder_.reset();
        }
    }
    engine::Input::setFrame(frame);
    engine::sendPointerToUi(frame);
    // A replay goes at the frame times it was recorded with, in a window too: same run.
    return player_ && frame.frameSeconds > 0.0f ? frame.frameSeconds : seconds;
}

void App::renderFrame(engine::World& world) {
    if (!renderer_) return;
    const auto start = Clock::now();
    const glm::ivec2 size = window_->frameSize();
    engine::Screen::setSize(size.x, size.y);
    renderer_->render(world);
    window_->present();
    renderMs_ += msSince(start);
}

bool App::finished() const {
    // Counted on frame time, so a run paused at time scale 0 still ends.
    if (quit_ || engine::Application::quitRequested() || engine::stopSignal()) return true;
    // A replay without --seconds ends with its last recorded frame.
    if (player_ && player_->finished() && !options_.seconds) return true;
    return options_.seconds && engine::Time::unscaledTime() >= *options_.seconds;
}

bool App::frame() {
    if (finished()) return false;
    engine::World& world = *world_;
    const auto wholeFrameStart = Clock::now();
    pumpEvents();
    const float seconds = feedInput(world, nextFrameSeconds());
    if (engine::Input::actionDown(engine::Action::Fullscreen) && window_) window_->toggleFullscreen();
    if (engine::Input::actionDown(engine::Action::Quit)) quit_ = true;
    const auto frameStart = Clock::now();
    const double renderBefore = renderMs_;
    world.frame(seconds);
    engine::audio::advance(seconds);
    const double simMs = msSince(frameStart) - (renderMs_ - renderBefore);
    stats_.simMs += simMs;
    observer_.observe();
    // The page keeps the screen awake while a run is played (not in the menu, nor paused).
    engine::browser::runPlaying(GameManager::gameState == GameManager::GameState::Playing &&
                                engine::Time::timeScale() > 0.0f);
    // The first frame starts the scene and is reported apart from the rest.
    if (stats_.frames > 0) {
        stats_.simMsMax = std::max(stats_.simMsMax, simMs);
        stats_.frameMs.add(msSince(wholeFrameStart));
    }
    ++stats_.frames;
    printPeriodicStats(world);
    return true;
}

void App::printPeriodicStats(engine::World& world) {
    if (!options_.statsEvery) return;
    const double due = (printedStats_ + 1) * *options_.statsEvery;
    if (engine::Time::unscaledTime() + 1e-6 < due) return;
    ++printedStats_;
    // The line tells the run so far, its time included.
    RunStats now = stats_;
    now.gameSeconds = engine::Time::time();
    now.wallMs = msSince(loopStart_);
    now.renderMs = renderMs_;
    observer_.report(now);
    std::printf("%s\n", statsJson(now, world).c_str());
    std::fflush(stdout);
}

bool App::finish(engine::World& world) {
    stats_.gameSeconds = engine::Time::time();
    observer_.report(stats_);
    bool written = true;
    if (!options_.screenshot.empty() && renderer_) {
        std::string error;
        written = renderer_->saveScreenshot(options_.screenshot, 1, &error);
        if (!written) engine::log::error(error);
    }
    if (options_.stats) std::printf("%s\n", statsJson(stats_, world).c_str());
    if (options_.dumpUi) std::printf("%s\n", engine::ui::dumpUiJson().c_str());
    if (script_) script_->finish();
    return written;
}
