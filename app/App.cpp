#include "app/App.h"

#include "app/Bot.h"
#include "app/UiScript.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <charconv>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <cstdio>
#include <cstdlib>

#include "ads/AdEmpty.h"
#include "ads/HostMessages.h"
#include "content/Scenes.h"
#include "content/ads/HostAdvertOverlay.h"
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
#include "engine/platform/PageHost.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/Host.h"
#include "engine/platform/ScriptedHost.h"
#include "engine/platform/SharedContext.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SideTask.h"
#include "engine/platform/StopSignals.h"
#include "engine/platform/Window.h"
#include "engine/render/PictureSettings.h"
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
constexpr double kFrameBudgetMs = 1000.0 / 60.0;  // a frame over this missed a 60 Hz display
// In the browser the 3D view starts at no more than this many device pixels per CSS pixel.
constexpr double kBrowserPixelsPerCssPixel = 1.5;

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
    if (engine::browser::kInBrowser) return engine::makePageHost();  // the page around the game
    engine::DesktopHost::Settings settings;
    settings.platform = options.hostPlatform;
    settings.enableAd = options.hostEnableAd;
    settings.live = options.adsLive;
    settings.answerTo = ads::kFacadeObject;
    return std::make_unique<engine::DesktopHost>(settings, std::make_unique<content::HostAdvertOverlay>());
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
    renderer_->overlay = [this](int w, int h) { ui_->draw(w, h, renderer_->drawingPart()); };
    renderer_->overlayChanges = [this](int w, int h, engine::Damage& damage) { ui_->prepare(w, h, damage); };
    // A window keeps its last frame and draws only what changed; headless runs draw whole
    // frames as they always have, and the browser's GPU draws a whole frame cheaply.
    renderer_->drawChangesOnly(!options_.headless && !engine::browser::kInBrowser);
    renderer_->countFragments(options_.stats);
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
    // Headless runs keep the full scale unless asked, so they never stretch.
    const bool mayScale = !options_.headless || options_.renderScale || options_.renderScaleAuto;
    {
        const engine::SideTask sceneVariants([&] {
            if (!helper || !helper->makeCurrent()) return;
            renderer_->warmUp(mayScale);
            helper->release();
        });
        ui_ = engine::ui::UiRenderer::create(&error);
    }
    if (!ui_) return false;
    renderer_->warmUp(mayScale);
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
// them on the way a phone host does, with its first message. While the app is not in
// front every sound is held.
bool App::setUpHost(std::string& error) {
    std::unique_ptr<engine::HostApp> host = makeHost_(options_, error);
    if (!host) {
        if (!options_.hostScript.empty()) setUpFailure_ = 2;  // the script was refused
        return false;
    }
    // Its steps the run ends before are reported at the end.
    if (!options_.hostScript.empty()) hostScript_ = dynamic_cast<engine::ScriptedHost*>(host.get());
    if (!options_.hostLog.empty() && !engine::Host::openLog(options_.hostLog, error)) return false;
    engine::Host::install(std::move(host));
    ads::listenToHost();
    engine::Host::addLifecycleListener([](bool inFront) { engine::audio::mixer().setHeld(!inFront); });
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
    useSafeArea();
}

// The notch's bands from the command line, else from the page, in frame pixels.
void App::useSafeArea() {
    auto insets = options_.safeArea;
    if (!insets) insets = engine::browser::safeArea();
    if (!insets) return engine::ui::Canvas::setSafeArea({});
    const engine::Vec2 ratio =
        window_ ? engine::Vec2(window_->frameSize()) / glm::max(engine::Vec2(window_->size()), engine::Vec2(1.0f))
                : engine::Vec2(1.0f);
    const auto& [top, right, bottom, left] = *insets;
    engine::ui::Canvas::setSafeArea({top * ratio.y, right * ratio.x, bottom * ratio.y, left * ratio.x});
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
    stats_.cpuSeconds = processCpuSeconds();
    int exitCode = finish(*world_) ? 0 : 1;
    // A script with a step that could not be done fails the run, so tests notice.
    if (script_ && script_->failed()) exitCode = 2;
    if (hostScript_ && hostScript_->stepsLeft() > 0) {
        reportUndoneHostSteps();
        exitCode = 2;
    }
    hostScript_ = nullptr;
    engine::Host::reset();  // the desktop host's overlay goes with the world
    if (!engine::Host::logFailure().empty()) {
        engine::log::error("cannot write the host log " + options_.hostLog + ": " + engine::Host::logFailure());
        exitCode = exitCode == 0 ? 1 : exitCode;
    }
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        engine::log::error(std::string("cannot write to standard output: ") + std::strerror(errno));
        exitCode = exitCode == 0 ? 1 : exitCode;
    }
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

// Host-script steps the run ended before, reported as a --script's are.
void App::reportUndoneHostSteps() {
    for (const engine::ScriptedHost::Step& step : hostScript_->stepsNotDone()) {
        engine::log::error(options_.hostScript + ":" + std::to_string(step.line) +
                           ": not reached: the run ended first");
    }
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
    renderer_->present();
    renderMs_ += msSince(start);
}

bool App::finished() const {
    // Counted on frame time, so a run paused at time scale 0 still ends.
    if (quit_ || engine::Application::quitRequested() || engine::stopSignal()) return true;
    // A replay without --seconds ends with its last recorded frame.
    if (player_ && player_->finished() && !options_.seconds) return true;
    return options_.seconds && engine::Time::unscaledTime() >= *options_.seconds;
}

// The picture settings in force: the command line's at the start, then each change the
// player makes in the settings.
void App::applyPicture() {
    const engine::PictureSettings& picture = engine::PictureSettings::current();
    if (pictureApplied_ && picture.changes == pictureChanges_) return;
    const bool fromOptions = !pictureApplied_;
    pictureApplied_ = true;
    pictureChanges_ = picture.changes;
    if (!renderer_) return;
    pictureScale(fromOptions);
    picturePacing(fromOptions);
}

void App::pictureScale(bool fromOptions) {
    const engine::RenderQuality quality = engine::PictureSettings::current().quality;
    double start = 1.0;
    // In the browser a frame's time is the time since the last one, which jitters about the
    // display's refresh: a frame has missed only when a refresh went by without it.
    double budget = 1.0 / 60.0;
    if (engine::browser::kInBrowser) {
        start = std::min(1.0, kBrowserPixelsPerCssPixel / engine::browser::devicePixelRatio());
        budget = 1.5 / 60.0;
    }
    if (fromOptions && options_.renderScale) scale_.setFixed(*options_.renderScale);
    else if (fromOptions && options_.renderScaleAuto) scale_.setAuto(static_cast<float>(start), budget);
    else if (fromOptions && options_.headless) scale_.setFixed(1.0f);  // repeatable pictures and hashes
    else if (quality == engine::RenderQuality::High) scale_.setFixed(1.0f);
    else if (quality == engine::RenderQuality::BatterySaver) scale_.setFixed(engine::PictureSettings::kBatteryScale);
    else scale_.setAuto(static_cast<float>(start), budget);
    renderer_->setSceneScale(scale_.value());
}

void App::picturePacing(bool fromOptions) {
    const int rate = fromOptions && options_.fps ? *options_.fps : engine::PictureSettings::current().effectiveFrameRate();
    if (options_.headless) return;  // headless runs go on the fixed frame clock
    const int refresh = window_->refreshRate() > 0 ? window_->refreshRate() : 60;
    if (engine::browser::kInBrowser) {
        // The page draws at the display's refresh; a lower rate skips refreshes.
        engine::browser::paceFrames(rate > 0 ? std::max(1, refresh / rate) : 1);
        return;
    }
    window_->setVsync(rate != engine::PictureSettings::kUnlimited);
    if (rate == engine::PictureSettings::kUnlimited) {
        pacer_.reset();
        return;
    }
    pacer_ = std::make_unique<engine::FramePacer>(rate == engine::PictureSettings::kDisplayRate ? refresh : rate, refresh);
}

// One frame's figures for --stats, and its time for the automatic render scale.
void App::notePicture(double frameMs) {
    if (!renderer_) return;
    const engine::RenderStats& r = renderer_->stats();
    ++stats_.renderedFrames;
    stats_.drawCalls += r.drawCalls;
    stats_.triangles += static_cast<double>(r.triangles);
    stats_.renderScale += renderer_->sceneScale();
    if (r.fragmentsPerPixel >= 0.0) {
        ++stats_.countedFragmentFrames;
        stats_.fragmentsPerPixel += r.fragmentsPerPixel;
    }
    if (scale_.addFrame(frameMs / 1000.0, msSince(loopStart_) / 1000.0)) renderer_->setSceneScale(scale_.value());
}

bool App::frame() {
    if (finished()) return false;
    engine::World& world = *world_;
    applyPicture();
    // Waiting for the frame's turn is not part of the frame.
    if (pacer_) pacer_->frameStart();
    // Where swaps do not wait for the display, showing only what changed loses nothing.
    if (window_) window_->allowParts(pacer_ && pacer_->limiting());
    const auto wholeFrameStart = Clock::now();
    // In the browser the GPU's work runs outside this call: the time between frames shows it.
    const double sinceLastFrameMs = std::chrono::duration<double, std::milli>(wholeFrameStart - lastFrameStart_).count();
    lastFrameStart_ = wholeFrameStart;
    pumpEvents();
    const float seconds = feedInput(world, nextFrameSeconds());
    useSafeArea();  // a phone turned round moves its notch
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
    const double wholeMs = msSince(wholeFrameStart);
    if (stats_.frames > 0) {
        stats_.simMsMax = std::max(stats_.simMsMax, simMs);
        stats_.frameMs.add(wholeMs);
        if (wholeMs > kFrameBudgetMs) ++stats_.missedFrames;
        notePicture(engine::browser::kInBrowser ? sinceLastFrameMs : wholeMs);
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
    now.cpuSeconds = processCpuSeconds();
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
