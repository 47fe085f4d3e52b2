/*
 * Walks the information menu and the reader it opens. A button closes the menu and fills the
 * reader with a text resource chosen by the button and the game's language, and closing the reader
 * empties it and brings the menu back. The fixture leaves the menu open, so a test starts with a
 * click there or calls the module directly. Scrolling is tested through real input frames and read
 * from the scrollbar, where 1 is the top of the text. The module is reached through its single
 * instance, which outlives a change of scene.
 */
#include "tests/ads/AdsFixture.h"

#include "ads/ExtraInfoModule.h"
#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/UiQuery.h"
#include "engine/ui/Strings.h"

namespace ads_test {
namespace {

class ExtraInfoModuleTest : public AdsFixture {
protected:
    ExtraInfoModuleTest() {
        launch();
        // The panel objects are looked up afresh by the helpers below, and the frame lets the
        // opened menu settle before the first click.
        ExtraInfoModule::ShowExtraInfoPanel();
        frames(1);
    }
    static ExtraInfoModule& module() { return *ExtraInfoModule::Instance(); }
    static engine::GameObject* menu() { return module().extraInfoPanelObject(); }
    static engine::GameObject* reader() { return module().showInfoPanelObject(); }
    static engine::ui::Text& content() {
        return *ads::descendant(*reader(), "txtContent")->getComponent<engine::ui::Text>();
    }
    static engine::ui::Scrollbar& bar() {
        return *ads::descendant(*reader(), "sbContentScrollbar")->getComponent<engine::ui::Scrollbar>();
    }
};

// Each list in a language: the Chinese resource as named, the English one beside it.
std::optional<std::string> list(const char* button, engine::ui::Language language) {
    // Reads the expected text through the same resource name the module uses, so the tests do not
    // hold a copy of the lists. The result is empty if the resource cannot be loaded.
    const std::string name = ExtraInfoModule::resourceFor(button);
    return engine::Resources::loadText(language == engine::ui::Language::English ? name + ".en" : name);
}

TEST_F(ExtraInfoModuleTest, EachButtonOpensItsListInTheReaderInTheGamesLanguage) {
    using engine::ui::Language;
    // Each title is one that the list must contain in that language, so a list that was loaded
    // from the wrong language's resource fails even though it is not empty.
    for (const auto& [language, title] : {std::pair{Language::Chinese, "弯道跑者"}, std::pair{Language::English, "Bendrunner"}}) {
        engine::ui::setLanguage(language);
        for (const char* button : {"btnPermissionList", "btnPersonalInfo", "btnInfoList"}) {
            // Holds on later rounds only because the close button at the end of the loop brings
            // the menu back.
            ASSERT_TRUE(shown(menu()));
            click(menu(), button);
            EXPECT_FALSE(shown(menu()));
            EXPECT_TRUE(shown(reader()));
            const std::optional<std::string> text = list(button, language);
            ASSERT_TRUE(text) << button;
            EXPECT_EQ(content().text, *text);
            EXPECT_NE(text->find(title), std::string::npos);
            // The scrollbar's size is the visible share of the text and is known only after layout
            // has run, so it is not read straight after the click.
            frames(2);
            EXPECT_LT(bar().size(), 1.0f) << "a long list scrolls";
            click(reader(), "btnCloseShowInfoPanel");
        }
    }
}

// One frame of mouse input at a window position (origin top-left, as the UI's rects).
void mouseFrame(engine::World& world, engine::Vec2 window, bool down, bool held, float wheel = 0.0f) {
    engine::InputFrame frame;
    // Mouse input counts y from the bottom, while the UI's rects count from the top. On a screen
    // 960 high, a window y of 100 becomes 860.
    frame.mousePosition = {window.x, engine::ui::Canvas::screenSize().y - window.y};
    frame.mouse.down.set(0, down);
    frame.mouse.held.set(0, held);
    // Any frame without a press counts as a release, including those that only turn the wheel.
    frame.mouse.up.set(0, !held && !down);
    frame.scroll = wheel;
    engine::Input::setFrame(frame);
    world.frame(kFrame);
    engine::Input::setFrame({});
}

TEST_F(ExtraInfoModuleTest, TheReaderScrollsByTheWheelAndByADragOnTheText) {
    click(menu(), "btnInfoList");
    frames(2);
    // The rects are read after two frames, when the reader has been laid out. The assertion on the
    // height guards against an empty area whose centre would mean nothing.
    const engine::ui::Rect text = engine::ui::findVisible("Viewport").window;
    const engine::ui::Rect close = engine::ui::findVisible("btnCloseShowInfoPanel").window;
    ASSERT_GT(text.size().y, 0.0f);
    const engine::Vec2 middle = text.center();

    mouseFrame(world, middle, false, false, -1.0f);  // a notch towards the player: further down
    const float afterWheel = bar().value();
    EXPECT_LT(afterWheel, 1.0f);
    // The wheel acts only with the pointer over the text, so a notch above the close button must
    // leave the value exactly as it was.
    mouseFrame(world, close.center(), false, false, -1.0f);  // the wheel off the text
    EXPECT_EQ(bar().value(), afterWheel);
    mouseFrame(world, middle, false, false, 1.0f);
    EXPECT_EQ(bar().value(), 1.0f) << "back at the top";

    // A finger pressed on the text and pulled up brings later lines into view, and back.
    mouseFrame(world, middle, true, true);
    // Window y grows downwards, so subtracting 100 moves the finger up.
    mouseFrame(world, middle - engine::Vec2(0.0f, 100.0f), false, true);
    const float afterDrag = bar().value();
    EXPECT_LT(afterDrag, 1.0f);
    // Released where the drag ended, so this frame adds no movement of its own. The next one moves
    // back with no button held.
    mouseFrame(world, middle - engine::Vec2(0.0f, 100.0f), false, false);
    mouseFrame(world, middle, false, false);  // moving without a press scrolls nothing
    EXPECT_EQ(bar().value(), afterDrag);

    // A drag that starts off the text leaves it.
    mouseFrame(world, close.center(), true, true);
    // The pointer is let go 200 away from the close button, so this does not count as a click on
    // it. Closing would put the bar back to 1 and fail the last check.
    mouseFrame(world, close.center() - engine::Vec2(0.0f, 200.0f), false, true);
    mouseFrame(world, close.center() - engine::Vec2(0.0f, 200.0f), false, false);
    EXPECT_EQ(bar().value(), afterDrag);
}

TEST_F(ExtraInfoModuleTest, TheOpenListFollowsAChangeOfLanguageOnTheNextFrame) {
    click(menu(), "btnInfoList");
    EXPECT_EQ(content().text, list("btnInfoList", engine::ui::Language::English));
    engine::ui::setLanguage(engine::ui::Language::Chinese);
    // setLanguage alone does not touch the open text; the module swaps it when the next frame
    // runs.
    frames(1);
    EXPECT_EQ(content().text, list("btnInfoList", engine::ui::Language::Chinese));
}

TEST_F(ExtraInfoModuleTest, ClosingTheReaderEmptiesItAndPutsTheScrollbarBack) {
    click(menu(), "btnInfoList");
    frames(2);
    // Moved off the top on purpose, or the check for a value of 1 after closing would prove
    // nothing. Layout has also shrunk the bar's size by now.
    bar().setValue(0.2f);
    click(reader(), "btnCloseShowInfoPanel");
    EXPECT_EQ(content().text, "");
    EXPECT_EQ(bar().value(), 1.0f);
    EXPECT_EQ(bar().size(), 1.0f);
    EXPECT_TRUE(shown(menu()));
    EXPECT_FALSE(shown(reader()));
    click(menu(), "btnCloseExtraInfoPanel");
    EXPECT_FALSE(shown(menu()));
}

TEST_F(ExtraInfoModuleTest, AnUnknownButtonOpensTheReaderWithTheTextAsItWas) {
    module().SetContentString("before");
    // The capture must exist before the call whose message it is to catch.
    engine::log::Capture logged;
    module().OpenShowInfoPanel("btnSomethingElse");
    EXPECT_TRUE(logged.has("未找到文本"));
    // Nothing is cleared for an unknown button: the earlier text stays, and the panels change over
    // all the same.
    EXPECT_EQ(content().text, "before");
    EXPECT_TRUE(shown(reader()));
    EXPECT_FALSE(shown(menu()));
}

TEST_F(ExtraInfoModuleTest, AMissingTextSaysSoInsteadOfAnEmptyPage) {
    // Points the loader at a directory without the lists. The setting is global, so it is put back
    // before the check, and later tests find their resources again.
    engine::Resources::setAssetDir(::testing::TempDir());
    module().OpenShowInfoPanel("btnPermissionList");
    engine::Resources::reset();
    EXPECT_FALSE(content().text.empty());
}

TEST_F(ExtraInfoModuleTest, ASecondModuleDestroysItselfAndTheFirstKeepsServing) {
    ExtraInfoModule* first = &module();
    world.loadScene("GamePlay");  // its session objects would make another; build one by hand too
    frames(1);
    engine::GameObject& copy = world.activeScene().createObject("ExtraInfoModule");
    // The id is kept because the object destroys itself within the next frame; after that the
    // reference must not be used, while the id can still be asked about.
    const std::uint32_t id = copy.id();
    copy.addComponent<ExtraInfoModule>();
    frames(1);
    EXPECT_FALSE(world.isAlive(id));
    EXPECT_EQ(ExtraInfoModule::Instance(), first);
    // Shows that the first module's panels still answer after the scene change and the copy's end.
    click(menu(), "btnPersonalInfo");
    EXPECT_TRUE(shown(reader()));
}

}  // namespace
}  // namespace ads_test
