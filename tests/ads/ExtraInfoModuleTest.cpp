#include "tests/ads/AdsFixture.h"

#include "ads/ExtraInfoModule.h"
#include "engine/platform/Resources.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Strings.h"

namespace ads_test {
namespace {

class ExtraInfoModuleTest : public AdsFixture {
protected:
    ExtraInfoModuleTest() {
        launch();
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
    const std::string name = ExtraInfoModule::resourceFor(button);
    return engine::Resources::loadText(language == engine::ui::Language::English ? name + ".en" : name);
}

TEST_F(ExtraInfoModuleTest, EachButtonOpensItsListInTheReaderInTheGamesLanguage) {
    using engine::ui::Language;
    for (const auto& [language, title] : {std::pair{Language::Chinese, "弯道跑者"}, std::pair{Language::English, "Bendrunner"}}) {
        engine::ui::setLanguage(language);
        for (const char* button : {"btnPermissionList", "btnPersonalInfo", "btnInfoList"}) {
            ASSERT_TRUE(shown(menu()));
            click(menu(), button);
            EXPECT_FALSE(shown(menu()));
            EXPECT_TRUE(shown(reader()));
            const std::optional<std::string> text = list(button, language);
            ASSERT_TRUE(text) << button;
            EXPECT_EQ(content().text, *text);
            EXPECT_NE(text->find(title), std::string::npos);
            frames(2);
            EXPECT_LT(bar().size(), 1.0f) << "a long list scrolls";
            click(reader(), "btnCloseShowInfoPanel");
        }
    }
}

TEST_F(ExtraInfoModuleTest, TheOpenListFollowsAChangeOfLanguageOnTheNextFrame) {
    click(menu(), "btnInfoList");
    EXPECT_EQ(content().text, list("btnInfoList", engine::ui::Language::English));
    engine::ui::setLanguage(engine::ui::Language::Chinese);
    frames(1);
    EXPECT_EQ(content().text, list("btnInfoList", engine::ui::Language::Chinese));
}

TEST_F(ExtraInfoModuleTest, ClosingTheReaderEmptiesItAndPutsTheScrollbarBack) {
    click(menu(), "btnInfoList");
    frames(2);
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
    module().OpenShowInfoPanel("btnSomethingElse");
    EXPECT_EQ(content().text, "before");
    EXPECT_TRUE(shown(reader()));
    EXPECT_FALSE(shown(menu()));
}

TEST_F(ExtraInfoModuleTest, AMissingTextSaysSoInsteadOfAnEmptyPage) {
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
    const std::uint32_t id = copy.id();
    copy.addComponent<ExtraInfoModule>();
    frames(1);
    EXPECT_FALSE(world.isAlive(id));
    EXPECT_EQ(ExtraInfoModule::Instance(), first);
    click(menu(), "btnPersonalInfo");
    EXPECT_TRUE(shown(reader()));
}

}  // namespace
}  // namespace ads_test
