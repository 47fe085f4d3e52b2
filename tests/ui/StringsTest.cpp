// The string table and the choice of language: locale names, the desktop's variables in
// their order, {N} slots and a missing key shown loudly.
#include "engine/ui/Strings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/ui/Text.h"

namespace {

using engine::ui::Language;

TEST(Strings, LocaleNamesAndBrowserTagsGiveTheirLanguage) {
    struct Case {
        const char* locale;
        std::optional<Language> language;
    };
    // Matching covers both the underscore and hyphen forms and ignores case, as "ZH" shows. The
    // language code must match whole: "zhx" begins with zh yet gives no language. nullopt means
    // the name picks neither language, which leaves the fallback to the caller.
    for (const Case& c : {Case{"zh_CN.UTF-8", Language::Chinese}, Case{"zh-Hant-TW", Language::Chinese},
                          Case{"ZH", Language::Chinese}, Case{"en_GB.UTF-8", Language::English},
                          Case{"en-US", Language::English}, Case{"de_DE.UTF-8", std::nullopt}, Case{"C", std::nullopt},
                          Case{"POSIX", std::nullopt}, Case{"", std::nullopt}, Case{"zhx", std::nullopt}}) {
        EXPECT_EQ(engine::ui::languageFromLocale(c.locale), c.language) << c.locale;
    }
}

// Environment variables belong to the whole process, so the destructor unsets all three and no
// locale set here reaches a later test, even when an expectation fails.
class DeviceLanguage : public testing::Test {
protected:
    ~DeviceLanguage() override {
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) unsetenv(name);
    }
    // Arguments go in order of precedence, strongest first. A null removes its variable, and each
    // call writes all three, so nothing carries over from the call before.
    static void set(const char* all, const char* messages, const char* lang) {
        const char* values[] = {all, messages, lang};
        const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
        // The final 1 lets setenv overwrite; with 0 a second call in the same test would keep the
        // earlier value.
        for (int i = 0; i < 3; ++i) values[i] ? setenv(names[i], values[i], 1) : unsetenv(names[i]);
    }
};

// The first variable set decides, as the C library reads them; another language is English.
TEST_F(DeviceLanguage, TheFirstVariableSetDecides) {
    set(nullptr, nullptr, "zh_CN.UTF-8");
    EXPECT_EQ(engine::ui::deviceLanguage(), Language::Chinese);
    set(nullptr, "en_US.UTF-8", "zh_CN.UTF-8");
    EXPECT_EQ(engine::ui::deviceLanguage(), Language::English);
    set("zh_TW.UTF-8", "en_US.UTF-8", "en_US.UTF-8");
    // LC_ALL outranks the other two together: one Chinese value beats two English ones.
    EXPECT_EQ(engine::ui::deviceLanguage(), Language::Chinese);
    set("", nullptr, "zh_CN.UTF-8");
    EXPECT_EQ(engine::ui::deviceLanguage(), Language::Chinese) << "an empty variable counts as unset";
    set(nullptr, nullptr, "fr_FR.UTF-8");
    EXPECT_EQ(engine::ui::deviceLanguage(), Language::English);
    set(nullptr, nullptr, nullptr);
    EXPECT_EQ(engine::ui::deviceLanguage(), Language::English);
}

TEST(Strings, SlotsAreFilledAndAMissingKeyShowsItself) {
    EXPECT_EQ(engine::ui::tr("daily.day", Language::English, {"3"}), "DAY 3");
    EXPECT_EQ(engine::ui::tr("daily.day", Language::Chinese, {"3"}), "第 3 天");
    EXPECT_EQ(engine::ui::tr("daily.day", Language::English), "DAY {0}") << "a slot without its argument stays";
    // The record of missing keys outlives a single lookup, so it is emptied first; otherwise keys
    // missed earlier could break the exact one-element comparison below.
    engine::ui::clearMissingKeys();
    EXPECT_EQ(engine::ui::tr("no.such.key"), "!!no.such.key!!");
    EXPECT_EQ(engine::ui::missingKeys(), std::vector<std::string>{"no.such.key"});
}

// A text follows the language from one draw to the next without being set again.
TEST(Strings, ATextLooksItsKeyUpWhenShown) {
    engine::ui::setLanguage(Language::English);
    engine::ui::Text text;
    text.say("menu.play");
    EXPECT_EQ(text.shown(), "PLAY");
    engine::ui::setLanguage(Language::Chinese);
    EXPECT_EQ(text.shown(), "开始");
    text.say("");
    text.text = "42";
    EXPECT_EQ(text.shown(), "42");
    // The language is shared by the whole process, so English is put back for later tests. The
    // checks above are EXPECTs, which carry on after a failure and still reach this line.
    engine::ui::setLanguage(Language::English);
}

}  // namespace
