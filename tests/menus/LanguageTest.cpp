// One language at a time: every text on every screen comes from the string table in the
// current language (English shows no Chinese but the language choice's own "中文"), and
// the settings popup switches all of them on the next frame and keeps the choice.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ads/AdEmpty.h"
#include "engine/storage/SqliteStore.h"
#include "engine/ui/Strings.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "menus/SettingsPanel.h"
#include "tests/menus/MenuFixture.h"
#include "tests/storage/TempDir.h"

namespace menu_test {
namespace {

using engine::ui::Language;
using engine::ui::Text;

bool chinese(char32_t c) { return c >= 0x2E80; }  // CJK, their punctuation and full-width forms

bool hasChinese(const std::string& s) {
    for (char32_t c : engine::ui::decodeUtf8(s))
        if (chinese(c)) return true;
    return false;
}

// A word: a Chinese character or two letters in a row. Numbers, "2x" and "0.50 g" are not.
bool hasWord(const std::string& s) {
    bool letter = false;
    for (char32_t c : engine::ui::decodeUtf8(s)) {
        const bool ascii = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (chinese(c) || (ascii && letter)) return true;
        letter = ascii;
    }
    return false;
}

// Every text the world holds, shown or hidden, in every scene loaded.
std::vector<const Text*> allTexts(engine::World& world) {
    std::vector<const Text*> out;
    for (engine::Scene* scene : {&world.activeScene(), &world.persistentScene()})
        for (const auto& object : scene->objects())
            if (const Text* t = object->getComponent<Text>()) out.push_back(t);
    return out;
}

// What each text shows in the language; fails on a text not in the table, and on Chinese
// in an English text.
std::vector<std::string> expectAllFromTheTable(engine::World& world, Language language, const char* where) {
    engine::ui::setLanguage(language);
    engine::ui::clearMissingKeys();
    std::vector<std::string> shown;
    for (const Text* t : allTexts(world)) {
        const std::string& s = t->shown();
        shown.push_back(s);
        EXPECT_FALSE(t->key.empty() && hasWord(s))
            << where << ": \"" << s << "\" on " << t->gameObject().name() << " is not from the string table";
        if (language == Language::English && s != "中文") {
            EXPECT_FALSE(hasChinese(s)) << where << ": \"" << s << "\" on " << t->gameObject().name();
        }
    }
    EXPECT_TRUE(engine::ui::missingKeys().empty()) << where << ": no text for " << engine::ui::missingKeys().front();
    return shown;
}

TEST_F(MenuFixture, EveryTextOnEveryScreenComesFromTheTableInTheCurrentLanguage) {
    AdEmpty::Instance->ShowRewardPanel("prompt.free_coins");  // the prompt's text is set when asked
    frames(1);
    expectAllFromTheTable(world, Language::English, "menu");
    const std::vector<std::string> zh = expectAllFromTheTable(world, Language::Chinese, "menu");
    // The Chinese texts of the privacy panel, the chest and the advert prompts, as written.
    const std::set<std::string> menuTexts(zh.begin(), zh.end());
    for (const char* text : {"观看视频获得奖励", "观看视频", "取消", "观看", "休息一下", "看一段视频再继续吗？", "不用了",
                             "加载中…", "神秘宝箱", "连续点击宝箱，把它打开！", "点得越快，开得越快", "好的", "隐私信息",
                             "权限清单", "个人信息收集清单", "第三方共享个人信息清单", "关闭", "返回", "English", "中文"})
        EXPECT_EQ(menuTexts.count(text), 1u) << text;

    engine::ui::setLanguage(Language::English);
    AdEmpty::Instance->RewardDialog()->setActive(false);
    click("OnPlayButtonClicked");
    frames(1);
    ASSERT_EQ(world.activeScene().name(), "GamePlay");
    expectAllFromTheTable(world, Language::English, "run");
    expectAllFromTheTable(world, Language::Chinese, "run");
}

// Texts the same in both languages: numbers, names of the languages themselves.
bool sameInBoth(const Text& t) {
    return t.key.empty() || engine::ui::tr(t.key, Language::English, t.args) == engine::ui::tr(t.key, Language::Chinese, t.args);
}

TEST(LanguageChoice, SwitchesEveryVisibleTextOnTheNextFrameAndSurvivesARestart) {
    engine::testing_support::TempDir dir;
    const auto save = [&] { return std::make_unique<engine::SqliteStore>(dir.path() / "prefs.db"); };
    {
        MenuWorld first(save());
        first.open("OnSettingsButtonClicked");
        std::vector<std::pair<const Text*, std::string>> before;
        for (const Text* t : allTexts(first.world))
            if (t->gameObject().activeInHierarchy() && !sameInBoth(*t)) before.emplace_back(t, t->shown());
        ASSERT_GT(before.size(), 20u);
        first.click("OnLanguageClicked(zh)");  // the click runs one frame
        for (const auto& [text, english] : before) EXPECT_NE(text->shown(), english) << english;
        EXPECT_EQ(engine::prefs().getString("Language"), "zh");
    }
    MenuWorld second(save());
    EXPECT_EQ(engine::ui::language(), Language::Chinese);
    EXPECT_EQ(second.menu().SettingsPopup->activeSelf(), false);
    second.click("OnSettingsButtonClicked");
    second.click("OnLanguageClicked(en)");
    EXPECT_EQ(engine::ui::language(), Language::English);
    EXPECT_EQ(engine::prefs().getString("Language"), "en");
}

// The save's choice wins over the device's, and --lang over both for its run.
TEST(LanguageChoice, CommandLineOverSaveOverDevice) {
    struct Case {
        const char* saved;  // "" for none
        std::optional<Language> forced;
        Language expected;
    };
    for (const Case& c : {Case{"", std::nullopt, Language::English}, Case{"zh", std::nullopt, Language::Chinese},
                          Case{"zh", Language::English, Language::English}, Case{"en", Language::Chinese, Language::Chinese},
                          Case{"klingon", std::nullopt, Language::English}}) {
        test_support::launchFresh();
        if (*c.saved) engine::prefs().setString("Language", c.saved);
        SettingsPanel::setForcedLanguage(c.forced);
        SettingsPanel::applySaved();
        EXPECT_EQ(engine::ui::language(), c.expected) << c.saved;
        test_support::putBack();
    }
    SettingsPanel::setForcedLanguage(std::nullopt);
}

}  // namespace
}  // namespace menu_test
