#include "engine/platform/DesktopHost.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

using ui::RectTransform;

GameObject& rectObject(Scene& scene, GameObject& parent, const char* name, Vec2 anchor, Vec2 size,
                       Vec2 position = Vec2(0.0f)) {
    GameObject& o = scene.createObject(name, &parent);
    o.addComponent<RectTransform>().anchorAt(anchor, size, position);
    return o;
}

// key: the string-table key of the text, empty for a number set later.
ui::Text& textOn(GameObject& o, std::string key, int size, Vec4 colour) {
    ui::Text& t = o.addComponent<ui::Text>("", size, colour);
    if (!key.empty()) t.say(std::move(key));
    t.wrap = false;
    t.bestFit = true;
    return t;
}

const Vec4 kScreen{0.02f, 0.02f, 0.04f, 0.96f};
const Vec4 kFrame{0.16f, 0.20f, 0.42f, 1.0f};
const Vec4 kAccent{1.0f, 0.80f, 0.18f, 1.0f};
const Vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Vec4 kGrey{0.55f, 0.58f, 0.68f, 1.0f};

}  // namespace

DesktopHost::DesktopHost(Settings settings) : settings_(std::move(settings)) {}

DesktopHost::~DesktopHost() {
    if (GameObject* o = overlay_.get()) World::current().destroy(*o);
}

void DesktopHost::call(std::string_view method, const std::string* argument) {
    calls_.push_back(argument ? std::string(method) + " " + *argument : std::string(method));
    if (!settings_.live) return;
    if (method == "ADShowReward") {
        // One video at a time: a second request while one plays is answered as failed.
        if (showing_ == Showing::Video) return answer("fail: a video is already playing");
        show(Showing::Video);
    } else if (method == "ADShowChaPing" && showing_ == Showing::Nothing) {
        show(Showing::Interstitial);
    }
}

void DesktopHost::tick(double seconds) {
    now_ = seconds;
    if (showing_ == Showing::Nothing) return;
    if (now_ + 1e-6 >= endsAt_) {
        const bool video = showing_ == Showing::Video;
        hide();
        if (video) answer("Reward");
        return;
    }
    drawCountDown();
}

void DesktopHost::CloseAdvert() {
    const bool video = showing_ == Showing::Video;
    hide();
    if (video) answer(kClosedEarly);
}

void DesktopHost::show(Showing what) {
    if (!World::exists()) return;
    showing_ = what;
    length_ = what == Showing::Video ? kVideoSeconds : kInterstitialSeconds;
    endsAt_ = now_ + length_;
    if (!overlay_) buildOverlay();
    title_->say(what == Showing::Video ? "advert.video" : "advert.interstitial");
    count_->gameObject().setActive(what == Showing::Video);
    ring_->gameObject().setActive(what == Showing::Video);
    overlay_->setActive(true);
    drawCountDown();
}

void DesktopHost::hide() {
    showing_ = Showing::Nothing;
    if (GameObject* o = overlay_.get()) o->setActive(false);
}

void DesktopHost::answer(const std::string& text) { Host::post({settings_.answerTo, "ReceiveRewardFromAndroid", text}); }

void DesktopHost::drawCountDown() {
    const double left = std::max(0.0, endsAt_ - now_);
    count_->text = std::to_string(static_cast<int>(std::ceil(left - 1e-6)));
    ring_->fillAmount = static_cast<float>(left / length_);
    progress_->fillAmount = static_cast<float>(1.0 - left / length_);
}

// Drawn over everything the game shows, in the persistent scene so a scene load keeps it.
void DesktopHost::buildOverlay() {
    Scene& scene = World::current().persistentScene();
    GameObject& root = scene.createObject("HostAdvertOverlay");
    ui::Canvas& canvas = root.addComponent<ui::Canvas>();
    canvas.sortingOrder = 10000;
    GameObject& screen = scene.createObject("Screen", &root);
    screen.addComponent<RectTransform>().stretch();
    // Dark to the screen's edges; swallows presses meant for the game.
    GameObject& backdrop = scene.createObject("Backdrop", &screen);
    RectTransform& all = backdrop.addComponent<RectTransform>();
    all.stretch();
    all.fillsScreen = true;
    backdrop.addComponent<ui::Image>(ui::sprites::solid(), kScreen);

    GameObject& frame = rectObject(scene, screen, "Frame", {0.5f, 0.5f}, {960.0f, 620.0f});
    frame.addComponent<ui::Image>(ui::sprites::roundedRect(40.0f), kFrame).raycastTarget = false;
    GameObject& badge = rectObject(scene, frame, "Badge", {0.0f, 1.0f}, {150.0f, 70.0f}, {40.0f, -40.0f});
    badge.addComponent<ui::Image>(ui::sprites::roundedRect(20.0f), kAccent).raycastTarget = false;
    textOn(rectObject(scene, badge, "Text", {0.5f, 0.5f}, {130.0f, 60.0f}), "advert.badge", 44, {0.1f, 0.1f, 0.1f, 1.0f});
    GameObject& play = rectObject(scene, frame, "Play", {0.5f, 0.5f}, {200.0f, 200.0f}, {0.0f, 60.0f});
    ui::Image& playIcon = play.addComponent<ui::Image>(ui::sprites::play(), kWhite);
    playIcon.preserveAspect = true;
    playIcon.raycastTarget = false;
    title_ = &textOn(rectObject(scene, frame, "Title", {0.5f, 0.5f}, {800.0f, 90.0f}, {0.0f, -110.0f}), "", 72, kWhite);
    textOn(rectObject(scene, frame, "Note", {0.5f, 0.5f}, {800.0f, 50.0f}, {0.0f, -190.0f}),
           "advert.stand_in", 36, kGrey);
    GameObject& bar = rectObject(scene, frame, "Progress", {0.5f, 0.0f}, {880.0f, 16.0f}, {0.0f, 30.0f});
    bar.addComponent<ui::Image>(ui::sprites::solid(), Vec4(1.0f, 1.0f, 1.0f, 0.2f)).raycastTarget = false;
    GameObject& fill = scene.createObject("Fill", &bar);
    fill.addComponent<RectTransform>().stretch();
    progress_ = &fill.addComponent<ui::Image>(ui::sprites::solid(), kAccent);
    progress_->fillMethod = ui::FillMethod::Horizontal;
    progress_->raycastTarget = false;

    GameObject& timer = rectObject(scene, screen, "CountDown", {1.0f, 1.0f}, {150.0f, 150.0f}, {-110.0f, -110.0f});
    ring_ = &timer.addComponent<ui::Image>(ui::sprites::ring(0.14f), kAccent);
    ring_->fillMethod = ui::FillMethod::Radial360;
    ring_->raycastTarget = false;
    count_ = &textOn(rectObject(scene, timer, "Seconds", {0.5f, 0.5f}, {110.0f, 110.0f}), "", 64, kWhite);

    GameObject& close = rectObject(scene, screen, "CloseAdvert", {0.0f, 1.0f}, {150.0f, 150.0f}, {110.0f, -110.0f});
    close.addComponent<ui::Image>(ui::sprites::circle(), Vec4(1.0f, 1.0f, 1.0f, 0.18f));
    textOn(rectObject(scene, close, "Cross", {0.5f, 0.5f}, {110.0f, 110.0f}), "advert.close", 90, kWhite);
    close.addComponent<ui::Button>().onClick.addListener([this] { CloseAdvert(); });
    overlay_.set(&root);
}

}  // namespace engine
