/*
 * Feeds pointer presses, moves and releases to UiEvents and checks which widget reacts. Points are
 * taken from a widget's centre or from a fraction of a scrollbar's track, and are turned from
 * screen to window coordinates, which the pointer calls take. UiEvents is static and remembers the
 * press between calls, so the order of down, move and up matters in each test. No frames are
 * stepped: click counts, tints and scrollbar values must be right as soon as a call returns. The
 * last tests share a fixture that builds a vertical scrollbar and records the values it reports.
 */
#include "engine/ui/DrawList.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "tests/ui/UiFixture.h"

namespace uitest {
namespace {

TEST_F(UiTest, PressAndReleaseOnTheSameButtonClicks) {
    int clicks = 0;
    // The helper ties the button to the counter, so each click shows up in clicks.
    Button& ok = button("Ok", nullptr, {0.5f, 0.5f}, {300, 120}, clicks);
    const Vec2 at = windowCentre(ok.gameObject());
    click(at);
    EXPECT_EQ(clicks, 1);

    // Slid off before the release: no click, and the pressed look goes when off it.
    UiEvents::pointerDown(at);
    EXPECT_EQ(ok.state(), Selectable::State::Pressed);
    EXPECT_EQ(UiEvents::pressedWidget(), &ok);
    EXPECT_EQ(ok.targetGraphic()->tint, ok.tints.pressed);
    // The button is 300 x 120 units, 150 x 60 pixels at scale 0.5, so a move of 400 leaves it by a
    // wide margin.
    UiEvents::pointerMove(at + Vec2(400, 0));
    EXPECT_NE(ok.state(), Selectable::State::Pressed);
    UiEvents::pointerUp(at + Vec2(400, 0));
    EXPECT_EQ(clicks, 1);
    // The release clears the pressed widget even when it happens elsewhere and gives no click.
    EXPECT_EQ(UiEvents::pressedWidget(), nullptr);

    // Pressed elsewhere and released on it: no click either.
    UiEvents::pointerDown(at + Vec2(400, 0));
    UiEvents::pointerUp(at);
    EXPECT_EQ(clicks, 1);

    // Slid off and back on before the release still clicks.
    UiEvents::pointerDown(at);
    UiEvents::pointerMove(at + Vec2(400, 0));
    UiEvents::pointerMove(at);
    // The click is decided by where the pointer is at the release, so leaving the button on the
    // way does not cancel it.
    UiEvents::pointerUp(at);
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiTest, NonInteractableButtonTakesThePressWithoutClicking) {
    int clicks = 0;
    Button& buy = button("Buy", nullptr, {0.5f, 0.5f}, {300, 120}, clicks);
    // The tint changes at once, without waiting for a pointer event.
    buy.setInteractable(false);
    EXPECT_EQ(buy.targetGraphic()->tint, buy.tints.disabled);
    click(windowCentre(buy.gameObject()));
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(UiEvents::pressBeganOnUi()) << "the press still lands on the UI, not the game";

    buy.setInteractable(true);
    // The earlier click left the pointer on the button, so enabling it goes straight to the
    // highlighted tint and not to the normal one.
    EXPECT_EQ(buy.targetGraphic()->tint, buy.tints.highlighted) << "the mouse is still over it";
    click(windowCentre(buy.gameObject()));
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, TopmostWidgetWins) {
    int below = 0, above = 0, front = 0;
    button("Below", nullptr, {0.5f, 0.5f}, {400, 400}, below);
    // Shares its centre with the larger button but comes later among the siblings, so it lies on
    // top.
    Button& top = button("Above", nullptr, {0.5f, 0.5f}, {200, 200}, above);
    const Vec2 at = windowCentre(top.gameObject());
    click(at);
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);

    // A canvas with a higher sorting order draws and receives presses first, even though
    // it comes earlier in the hierarchy of objects.
    GameObject& overlayObject = world.createObject("Overlay");
    overlayObject.addComponent<Canvas>().sortingOrder = 5;
    // Set below the overlay's 5, so the sorting order alone decides between the two canvases.
    canvas->sortingOrder = 1;
    button("Front", &overlayObject, {0.5f, 0.5f}, {100, 100}, front);
    click(at);
    EXPECT_EQ(front, 1);
    EXPECT_EQ(above, 1);

    // A plain panel on top blocks what is under it without being clickable itself.
    GameObject& shade = rect("Shade", &overlayObject, {0.5f, 0.5f}, {1000, 1000});
    shade.addComponent<Image>();
    click(at);
    // The sum is still 2, one click each for above and front, so the panel swallowed this press
    // instead of passing it down.
    EXPECT_EQ(front + above + below, 2);
    EXPECT_TRUE(UiEvents::isPointerOverUi());
}

TEST_F(UiTest, HiddenOrCollapsedPopupsTakeNoClicks) {
    int resumes = 0, underneath = 0;
    // Large enough to lie under the popup, so it catches a press that the popup lets through.
    button("Road", nullptr, {0.5f, 0.5f}, {1000, 1800}, underneath);
    GameObject& popup = rect("PausePopup", nullptr, {0.5f, 0.5f}, {800, 800});
    popup.addComponent<Image>();
    Button& resume = button("Resume", &popup, {0.5f, 0.5f}, {300, 120}, resumes);
    const Vec2 at = windowCentre(resume.gameObject());

    popup.setActive(false);
    click(at);
    EXPECT_EQ(resumes, 0);
    // An inactive popup is skipped altogether and the press reaches the button behind it.
    EXPECT_EQ(underneath, 1);

    popup.setActive(true);
    // At scale zero the popup and its children have empty rects, so the point cannot lie inside
    // the resume button although the object is active.
    popup.transform().setLocalScale(Vec3(0.0f));  // about to grow from nothing
    click(at);
    EXPECT_EQ(resumes, 0);

    popup.transform().setLocalScale(Vec3(1.0f));
    click(at);
    EXPECT_EQ(resumes, 1);
}

TEST_F(UiTest, PointerOverUiFollowsWhatCatchesPresses) {
    GameObject& score = rect("Score", nullptr, {0.5f, 1.0f}, {600, 150});
    score.addComponent<Text>("1234");
    GameObject& pause = rect("Pause", nullptr, {1.0f, 1.0f}, {150, 150});
    pause.addComponent<Image>();

    UiEvents::pointerDown(windowCentre(score));
    EXPECT_FALSE(UiEvents::pressBeganOnUi()) << "texts let presses through to the game by default";
    EXPECT_FALSE(UiEvents::isPointerOverUi());
    UiEvents::pointerMove(windowCentre(pause));
    EXPECT_TRUE(UiEvents::isPointerOverUi());
    // The press began over the text, and moving onto the image does not change that answer.
    // isPointerOverUi, in contrast, follows the pointer.
    EXPECT_FALSE(UiEvents::pressBeganOnUi()) << "decided when the press began";
    UiEvents::pointerUp(windowCentre(pause));

    UiEvents::pointerDown(windowCentre(pause));
    EXPECT_TRUE(UiEvents::pressBeganOnUi());
    // The middle of the 540 x 960 window, away from both the score at the top and the pause image
    // in the corner.
    UiEvents::pointerUp(Vec2(270, 480));
    EXPECT_TRUE(UiEvents::pressBeganOnUi()) << "still true at the release, for the swipe handler";
    EXPECT_FALSE(UiEvents::isPointerOverUi());

    // With raycastTarget off the image no longer catches presses, so its centre counts as free.
    pause.getComponent<Image>()->raycastTarget = false;
    EXPECT_FALSE(UiEvents::isOverUi(windowCentre(pause)));
    // Each touch has its own press.
    UiEvents::pointerDown(windowCentre(score), 3);
    EXPECT_FALSE(UiEvents::pressBeganOnUi(3));
}

TEST_F(UiTest, MaskClipsPressesAndDrawing) {
    int clicks = 0;
    GameObject& window = rect("Reader", nullptr, {0.5f, 0.5f}, {600, 600});
    window.addComponent<RectMask>();
    Button& inside = button("Link", &window, {0.5f, 0.5f}, {200, 100}, clicks);
    // The mask reaches 300 units from its centre. Moved up by 500, the button spans 450 to 550 and
    // lies wholly outside, so a press at its own centre must miss.
    inside.gameObject().getComponent<RectTransform>()->anchoredPosition = {0, 500};  // scrolled out of view
    click(windowCentre(inside.gameObject()));
    EXPECT_EQ(clicks, 0);
    inside.gameObject().getComponent<RectTransform>()->anchoredPosition = {0, 0};
    click(windowCentre(inside.gameObject()));
    EXPECT_EQ(clicks, 1);

    DrawList list;
    buildDrawList(list);
    ASSERT_EQ(list.batches().size(), 1u);
    // The batch has the mask's screen rect as its clip, so drawing is cut at the same edges as
    // presses.
    EXPECT_EQ(list.batches()[0].clip, window.getComponent<RectTransform>()->screenRect());
}

// A vertical bar 100 x 1000 reference pixels with a handle of 20%.
class ScrollbarTest : public UiTest {
protected:
    ScrollbarTest() {
        track = &rect("Scrollbar", nullptr, {0.5f, 0.5f}, {100, 1000});
        track->addComponent<Image>();
        bar = &track->addComponent<Scrollbar>();
        GameObject& knob = world.createObject("Handle", track);
        knob.addComponent<Image>();
        bar->setDirection(Scrollbar::Direction::BottomToTop);
        bar->setHandle(&knob.addComponent<RectTransform>());
        bar->setSize(0.2f);
        // Added after the set-up calls, so heard starts empty and holds only what a test causes.
        bar->onValueChanged.addListener([this](float v) { heard.push_back(v); });
    }
    Rect handleRect() const { return bar->handle()->screenRect(); }
    // Window point at a fraction of the track's height from its bottom.
    Vec2 along(float t) const {
        const Rect r = track->getComponent<RectTransform>()->screenRect();
        return UiEvents::screenToWindow({r.center().x, r.min.y + t * r.size().y});
    }

    GameObject* track = nullptr;
    Scrollbar* bar = nullptr;
    std::vector<float> heard;
};

TEST_F(ScrollbarTest, ValueAndSizePlaceTheHandle) {
    const Rect r = track->getComponent<RectTransform>()->screenRect();
    EXPECT_FLOAT_EQ(handleRect().min.y, r.min.y);
    bar->setValue(1.0f);
    EXPECT_FLOAT_EQ(handleRect().max.y, r.max.y);
    EXPECT_FLOAT_EQ(handleRect().size().y, r.size().y * 0.2f);
    bar->setSize(1.0f);
    // A handle of size 1 fills the whole track and has no room left to move.
    EXPECT_EQ(handleRect(), r);
    // The value is limited to 0..1. It was already 1, so nothing changes and no listener is
    // called; the size changes above are not reported either.
    bar->setValue(3.0f);
    EXPECT_EQ(bar->value(), 1.0f);
    EXPECT_EQ(heard, std::vector<float>{1.0f}) << "clamped, and no second report for the same value";

    bar->setSize(0.2f);
    bar->setDirection(Scrollbar::Direction::TopToBottom);
    // The value stays 1 when the direction changes, and only the end it stands for swaps.
    EXPECT_FLOAT_EQ(handleRect().min.y, r.min.y) << "value 1 is at the bottom when reversed";
}

TEST_F(ScrollbarTest, DraggingTheHandleChangesTheValue) {
    // Grab the handle (bottom, 0..20%) a little above its centre and drag it up by 40%.
    UiEvents::pointerDown(along(0.15f));
    EXPECT_EQ(bar->value(), 0.0f) << "grabbing does not jump";
    UiEvents::pointerMove(along(0.55f));
    // A handle of 20% leaves 80% of the track as travel, so moving by 0.4 of the track changes the
    // value by 0.4 / 0.8 = 0.5. The offset of 0.05 between the grab point and the handle's centre
    // is kept during the drag.
    EXPECT_NEAR(bar->value(), 0.4f / 0.8f, 1e-3f);
    UiEvents::pointerMove(along(2.0f));
    EXPECT_EQ(bar->value(), 1.0f) << "held past the end";
    UiEvents::pointerUp(along(2.0f));
    UiEvents::pointerMove(along(0.1f));
    EXPECT_EQ(bar->value(), 1.0f) << "released: moves no longer drag";

    // Pressing the track puts the handle's centre under the pointer.
    UiEvents::pointerDown(along(0.5f));
    EXPECT_NEAR(bar->value(), 0.5f, 1e-3f);
    UiEvents::pointerUp(along(0.5f));
    EXPECT_FALSE(heard.empty());
    // The last reported value must match the current one, so a listener never ends up behind the
    // bar.
    EXPECT_EQ(heard.back(), bar->value());
}

}  // namespace
}  // namespace uitest
