/*
 * Shows an advert card over the whole game and updates its countdown. The first show builds the
 * object tree in the persistent scene; later calls to show and hide switch that tree on and off.
 * The caller passes the time left to draw, which keeps no clock of its own, and hears of a press
 * on the close button through onClose. The text and image pointers are set by build, so draw needs
 * a successful show before it.
 */
#include "content/ads/HostAdvertOverlay.h"

#include <cmath>
#include <string>

#include "content/UiBuilder.h"
#include "engine/ui/Canvas.h"

namespace content {
namespace {

constexpr int kOverlayLayer = 10000;  // over everything the game shows

const Vec4 kScreen{0.02f, 0.02f, 0.04f, 0.96f};
const Vec4 kFrame{0.16f, 0.20f, 0.42f, 1.0f};
const Vec4 kGrey{0.55f, 0.58f, 0.68f, 1.0f};

// key: the string-table key of the text, empty for a number set later. Plain, without the
// game's shadow, as a host's screen would be.
ui::Text& plainText(GameObject& o, const char* key, int size, Vec4 colour) {
    ui::Text& t = o.addComponent<ui::Text>("", size, colour);
    if (*key) t.say(key);
    t.wrap = false;
    t.bestFit = true;
    return t;
}

}  // namespace

// The tree lives in the persistent scene and would outlast this object, leaving a close button
// that still points here. If the tree is already gone, the world is not touched.
HostAdvertOverlay::~HostAdvertOverlay() {
    if (GameObject* o = root_.get()) engine::World::current().destroy(*o);
}

// Returns false when there is no world to build in. An empty root_ leads to a new build, which
// also sets the four part pointers afresh. Both kinds share the progress bar; the ring and the
// seconds are for videos.
bool HostAdvertOverlay::show(Kind kind) {
    if (!engine::World::exists()) return false;
    if (!root_) build();
    const bool video = kind == Kind::Video;
    title_->say(video ? "advert.video" : "advert.interstitial");
    count_->gameObject().setActive(video);
    ring_->gameObject().setActive(video);
    root_->setActive(true);
    return true;
}

void HostAdvertOverlay::hide() {
    if (GameObject* o = root_.get()) o->setActive(false);
}

// `length` must not be zero. With 3 seconds left of 12 the ring is 0.25 full and the bar 0.75.
void HostAdvertOverlay::draw(double left, double length) {
    // Rounds up, so 4.2 seconds shows 5 and 0 appears only at the end. The tiny subtraction keeps
    // a value a hair over 5 from showing as 6.
    count_->text = std::to_string(static_cast<int>(std::ceil(left - 1e-6)));
    ring_->fillAmount = static_cast<float>(left / length);
    progress_->fillAmount = static_cast<float>(1.0 - left / length);
}

void HostAdvertOverlay::build() {
    engine::Scene& scene = engine::World::current().persistentScene();
    Builder b(scene);
    GameObject& root = scene.createObject("HostAdvertOverlay");
    root.addComponent<ui::Canvas>().sortingOrder = kOverlayLayer;
    GameObject& screen = b.fill(root, "Screen");
    b.backdrop(screen, kScreen);  // dark to the screen's edges; swallows presses meant for the game

    GameObject& frame = b.node(screen, "Frame", kCentre, {960.0f, 620.0f});
    // Not a raycast target, so presses on the card reach the screen behind it, which swallows
    // them.
    Builder::paint(frame, sprites::roundedRect(40.0f), kFrame).raycastTarget = false;
    GameObject& badge = b.node(frame, "Badge", kTopLeft, {150.0f, 70.0f}, {40.0f, -40.0f});
    Builder::paint(badge, sprites::roundedRect(20.0f), colour::gold).raycastTarget = false;
    plainText(b.node(badge, "Text", kCentre, {130.0f, 60.0f}), "advert.badge", 44, {0.1f, 0.1f, 0.1f, 1.0f});
    GameObject& play = b.node(frame, "Play", kCentre, {200.0f, 200.0f}, {0.0f, 60.0f});
    ui::Image& playIcon = Builder::paint(play, sprites::play(), colour::white);
    playIcon.preserveAspect = true;
    playIcon.raycastTarget = false;
    title_ = &plainText(b.node(frame, "Title", kCentre, {800.0f, 90.0f}, {0.0f, -110.0f}), "", 72, colour::white);
    plainText(b.node(frame, "Note", kCentre, {800.0f, 50.0f}, {0.0f, -190.0f}), "advert.stand_in", 36, kGrey);
    GameObject& bar = b.node(frame, "Progress", kBottom, {880.0f, 16.0f}, {0.0f, 30.0f});
    Builder::paint(bar, sprites::solid(), Vec4(1.0f, 1.0f, 1.0f, 0.2f)).raycastTarget = false;
    progress_ = &Builder::paint(b.fill(bar, "Fill"), sprites::solid(), colour::gold);
    progress_->fillMethod = ui::FillMethod::Horizontal;
    progress_->raycastTarget = false;

    GameObject& timer = b.node(screen, "CountDown", kTopRight, {150.0f, 150.0f}, {-110.0f, -110.0f});
    ring_ = &Builder::paint(timer, sprites::ring(0.14f), colour::gold);
    ring_->fillMethod = ui::FillMethod::Radial360;
    ring_->raycastTarget = false;
    count_ = &plainText(b.node(timer, "Seconds", kCentre, {110.0f, 110.0f}), "", 64, colour::white);

    GameObject& close = b.node(screen, "CloseAdvert", kTopLeft, {150.0f, 150.0f}, {110.0f, -110.0f});
    Builder::paint(close, sprites::circle(), Vec4(1.0f, 1.0f, 1.0f, 0.18f));
    plainText(b.node(close, "Cross", kCentre, {110.0f, 110.0f}), "advert.close", 90, colour::white);
    // Captures `this`, which holds because the destructor destroys the button's tree. onClose is
    // read at the press, so it may be set or changed after building, or left empty.
    close.addComponent<ui::Button>().onClick.addListener([this] {
        if (onClose) onClose();
    });
    root_.set(&root);
}

}  // namespace content
