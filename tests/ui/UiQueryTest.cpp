/*
 * Checks the UI queries against small scenes: which object a name finds, which object a press at a
 * point would reach, and what the JSON dump says of each object. Each test builds rects through
 * the fixture, then queries them directly, with no GL window or drawing. Expected rects are in
 * window pixels, half the canvas units.
 */
#include "engine/ui/UiQuery.h"

#include <nlohmann/json.hpp>

#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "tests/ui/UiFixture.h"

namespace uitest {
namespace {

TEST_F(UiTest, FindVisibleSkipsWhatCannotBeSeen) {
    int clicks = 0;
    Button& hidden = button("Ok", nullptr, {0.5f, 0.5f}, {300, 120}, clicks);
    hidden.gameObject().setActive(false);
    GameObject& shrunk = rect("Ok", nullptr, {0.5f, 0.5f}, {300, 120});
    shrunk.transform().setLocalScale(Vec3(0.0f));  // a closed popup left at scale zero
    GameObject& mask = rect("Window", nullptr, {0.0f, 0.0f}, {200, 200});
    mask.addComponent<RectMask>();
    // The mask covers screen pixels 0 to 100, while this child starts at 200 on both axes, so
    // nothing of it is left.
    rect("Ok", &mask, {0.0f, 0.0f}, {100, 100}, {400, 400});  // outside its mask
    EXPECT_EQ(findVisible("Ok").object, nullptr);

    // Created last under the same name, so the search has to pass over three unseen objects to
    // reach it.
    Button& shown = button("Ok", nullptr, {0.0f, 1.0f}, {200, 100}, clicks);
    const VisibleObject found = findVisible("Ok");
    EXPECT_EQ(found.object, &shown.gameObject());
    // Top-left anchor on a 540 x 960 screen at half scale: window pixels from the top-left.
    EXPECT_EQ(found.window, (Rect{{0.0f, 0.0f}, {100.0f, 50.0f}}));
}

TEST_F(UiTest, APressReachesOnlyWhatIsOnTop) {
    int clicks = 0;
    Button& play = button("Play", nullptr, {0.5f, 0.5f}, {300, 120}, clicks);
    const Vec2 at = windowCentre(play.gameObject());
    EXPECT_TRUE(pressReaches(play.gameObject(), at));
    GameObject& caption = rect("Caption", &play.gameObject(), {0.5f, 0.5f}, {200, 80});
    caption.addComponent<Image>();
    EXPECT_TRUE(pressReaches(play.gameObject(), at)) << "its own caption is part of it";

    // At half scale this covers the whole 540 x 960 screen, and as a later sibling it lies above
    // the button.
    GameObject& dimmer = rect("SettingsPopup", nullptr, {0.5f, 0.5f}, {1080, 1920});
    dimmer.addComponent<Image>();
    EXPECT_FALSE(pressReaches(play.gameObject(), at));
    EXPECT_EQ(pressTarget(at), "SettingsPopup");
}

TEST_F(UiTest, DumpListsVisibleObjectsWithTheirState) {
    int clicks = 0;
    Button& buy = button("OnPowerUpUpgradeButtonClick(0)", nullptr, {0.0f, 1.0f}, {200, 100}, clicks);
    buy.setInteractable(false);
    GameObject& bar = rect("MagnetBar", nullptr, {0.5f, 0.5f}, {400, 40});
    Image& fill = bar.addComponent<Image>();
    fill.fillMethod = FillMethod::Horizontal;
    fill.fillAmount = 0.4f;
    GameObject& label = rect("MagnetText", nullptr, {0.5f, 0.0f}, {400, 80});
    label.addComponent<Text>("\xe6\x81\xad 2000", 40);  // Chinese text passes through as UTF-8
    rect("Gone", nullptr, {0.5f, 0.5f}, {100, 100}).setActive(false);

    const nlohmann::json dump = nlohmann::json::parse(dumpUiJson());
    // Keyed by name, so a repeated name would keep just its last entry; the names in this scene
    // are distinct.
    std::map<std::string, nlohmann::json> byName;
    for (const auto& entry : dump["ui"]) byName[entry["name"]] = entry;
    EXPECT_EQ(byName.count("Gone"), 0u);
    ASSERT_EQ(byName.count("Canvas"), 1u);
    EXPECT_EQ(byName["Canvas"]["rect"], nlohmann::json({0, 0, 540, 960}));
    const auto& button = byName["OnPowerUpUpgradeButtonClick(0)"];
    EXPECT_EQ(button["rect"], nlohmann::json({0, 0, 100, 50}));
    EXPECT_EQ(button["interactable"], false);
    EXPECT_FALSE(button.contains("fill")) << "a plain image is not a filled one";
    // 0.4f widened directly to double is about 0.400000006 and would fail here, so the dump has to
    // write the short decimal.
    EXPECT_DOUBLE_EQ(byName["MagnetBar"]["fill"].get<double>(), 0.4);
    EXPECT_EQ(byName["MagnetText"]["text"], "\xe6\x81\xad 2000");
    EXPECT_FALSE(byName["MagnetText"].contains("interactable"));
}

}  // namespace
}  // namespace uitest
