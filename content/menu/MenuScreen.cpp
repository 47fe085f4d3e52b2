/*
 * Builds the main menu's own screen with the shared builder and ties it to MainMenu in both
 * directions: button handlers call into the menu, and the texts, buttons and marker the menu
 * drives are stored in its fields. The order of the steps matters, because the top row adds the
 * component that keeps the advert buttons up to date, the side buttons look it up again, and the
 * title step fills in the parts the side-button step returned. The resulting MenuScreenParts hands
 * the pieces on to whoever arranges or rewires them. The handlers hold the menu by reference, so
 * it must outlive the buttons.
 */
#include "content/menu/MenuScreen.h"

#include "ads/AdEmpty.h"
#include "ads/AdModuleManager.h"
#include "content/menu/MenuWidgets.h"
#include "engine/core/Links.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScaleTransition.h"
#include "menus/MainMenu.h"

namespace content {
namespace {

// The menu's two advert offers are there only while their advert can be had: the free
// coins while adverts are live, the chest while the chest module would show one (the host
// enables adverts). Otherwise their buttons are greyed and take no press.
class AdvertOffers : public engine::Component {
public:
    // Either pointer may still be null: buildTopRow links the free-coins button, buildSideButtons
    // links the chest later, and update skips whichever is not set.
    ui::Button* freeCoins = nullptr;
    ui::Button* chest = nullptr;

    void update() override {
        // Asked again on every update, so an advert that comes or goes changes the button without
        // any event. The link is tested before AdTag is read, so with no instance the button is
        // simply greyed.
        if (freeCoins) freeCoins->setInteractable(engine::linked(AdEmpty::Instance) && AdEmpty::Instance->AdTag);
        const auto* module = engine::linked(Orvel::AdModule::AdModuleManager::registered());
        if (chest) chest->setInteractable(module && module->canShow());
    }
};

constexpr float kSideButton = 160.0f;
constexpr float kSideStep = 240.0f;  // between side buttons, caption included

// The balance with the free-coins video beside it, and the settings at the other corner.
void buildTopRow(Builder& b, GameObject& canvas, MainMenu& menu) {
    // The pill starts 40 from the left and is 400 wide, so it ends at 440, and the free-coins
    // button at 460 stands 20 clear of it.
    GameObject& coins = b.node(canvas, "Coins", kTopLeft, {400.0f, 120.0f}, {40.0f, -50.0f});
    Builder::paint(coins, sprites::roundedRect(60.0f), colour::glass);
    b.icon(coins, "Coin", sprites::coin(), kLeft, {84.0f, 84.0f}, {20.0f, 0.0f});
    ui::Text& balance = b.label(coins, "currentCoinsText", kLeft, {270.0f, 120.0f}, {115.0f, 0.0f}, asIs("0"), 64,
                                colour::gold, 4.0f);
    balance.alignment = ui::Alignment::MiddleLeft;
    menu.currentCoinsText = &balance;
    GameObject& freeCoins = roundButton(b, canvas, "OnRewardedVideoButtonClick", kTopLeft, {460.0f, -50.0f}, 120.0f,
                                        colour::purple, sprites::videoCamera(), "menu.free",
                                        [&menu] { menu.OnRewardedVideoButtonClick(); });
    // The canvas here is the MenuScreen node that buildMenuScreen passes in, so the component
    // lives on the screen and not on the outer canvas.
    canvas.addComponent<AdvertOffers>().freeCoins = freeCoins.getComponent<ui::Button>();

    roundButton(b, canvas, "OnSettingsButtonClicked", kTopRight, {-40.0f, -50.0f}, 130.0f, colour::blue,
                sprites::gear(), "", [&menu] { menu.OnSettingsButtonClicked(); });
}

void buildTitle(Builder& b, GameObject& canvas, MainMenu& menu, MenuScreenParts& parts) {
    parts.title = &b.label(canvas, "Title", kTop, {860.0f, 150.0f}, {0.0f, -235.0f}, "menu.title", 120, colour::gold, 8.0f).gameObject();
    // The title starts 235 down and is 150 high, so 235 + 150 = 385 puts this pill directly under
    // it. Moving or resizing the title means changing this offset too.
    GameObject& best = b.node(canvas, "BestScore", kTop, {420.0f, 100.0f}, {0.0f, -385.0f});
    Builder::paint(best, sprites::roundedRect(50.0f), colour::glass);
    b.icon(best, "Star", sprites::star(), kLeft, {70.0f, 70.0f}, {24.0f, 0.0f}, colour::gold);
    b.label(best, "Caption", kLeft, {120.0f, 100.0f}, {100.0f, 0.0f}, "common.best", 40, colour::muted);
    // Held 26 in from the pill's right end and aligned right, so a longer score grows leftwards,
    // towards the caption.
    ui::Text& score = b.label(best, "bestScoreText", {1.0f, 0.5f}, {190.0f, 100.0f}, {-26.0f, 0.0f}, asIs("0"), 56,
                              colour::white, 3.0f);
    score.alignment = ui::Alignment::MiddleRight;
    menu.bestScoreText = &score;
    parts.bestScore = &best;
}

// A pulse that the menu switches on while a reward waits behind the button.
void addPulse(GameObject& button) {
    auto& pulse = button.addComponent<ui::ScaleTransition>();
    pulse.mode = ui::ScaleTransition::Mode::Pulse;
    pulse.pulseScale = 1.12f;
    pulse.duration = 0.45f;
    pulse.playOnEnable = false;
    pulse.setEnabled(false);
}

GameObject& sideButton(Builder& b, GameObject& canvas, const char* name, Vec2 anchor, float x, int row, Vec4 colour,
                       ui::SpritePtr glyph, const char* caption, std::function<void()> onClick) {
    // Rows count downwards from 0 while y counts upwards from the middle of the side: row 0 gives
    // 240 + 40 = 280, row 1 gives 40, row 2 gives -240 + 40 = -200. A button is 160 high and its
    // caption reaches 62 below it, which takes 222 of each 240 step.
    const float y = (1.0f - static_cast<float>(row)) * kSideStep + 40.0f;
    return roundButton(b, canvas, name, anchor, {x, y}, kSideButton, colour, std::move(glyph), caption,
                       std::move(onClick));
}

MenuScreenParts buildSideButtons(Builder& b, GameObject& canvas, MainMenu& menu) {
    const Vec2 left{0.0f, 0.5f}, right{1.0f, 0.5f};
    GameObject& missions = sideButton(b, canvas, "OnMissionButtonClicked", left, 50.0f, 0, colour::orange,
                                      sprites::list(), "menu.missions", [&menu] { menu.OnMissionButtonClicked(); });
    addPulse(missions);
    menu.missionBtn = &missions;
    // A child of the missions button, so it moves with it, standing 6 out past the corner.
    GameObject& marker = b.node(missions, "missionCompleteSplash", kTopRight, {56.0f, 56.0f}, {6.0f, 6.0f});
    Builder::paint(marker, sprites::circle(), colour::red);
    Builder::write(marker, asIs("!"), 40, colour::white, 2.0f);
    marker.setActive(false);
    menu.missionCompleteSplash = &marker;

    // The daily popup's builder gives this button its own popup's handler.
    GameObject& daily = sideButton(b, canvas, "OnDailyChallengesButtonClicked", left, 50.0f, 1, colour::green,
                                   sprites::calendar(), "menu.daily_word", [&menu] { menu.OnDailyBonusButtonClicked(); });
    addPulse(daily);
    menu.dailyChallengeBtn = &daily;

    MenuScreenParts parts;
    parts.dailyButton = &daily;
    // The chest module gives this button its click when it is built.
    parts.chestButton = &sideButton(b, canvas, "ShowChestPanel", left, 50.0f, 2, colour::gold, sprites::chest(),
                                    "menu.chest", [&menu] { menu.missing("the chest module"); });
    // The list must stay left side first, each side from top to bottom, as the header promises.
    // The right-hand buttons are appended below in row order, so a new button goes in at its place
    // and not simply at the end.
    parts.sideButtons = {&missions, &daily, parts.chestButton};
    // buildTopRow must already have run on this same object, since the component it adds is used
    // here without a check.
    canvas.getComponent<AdvertOffers>()->chest = parts.chestButton->getComponent<ui::Button>();

    // Positions on the right are measured from the right edge, so -50 mirrors the 50 of the left
    // column.
    parts.sideButtons.push_back(&sideButton(b, canvas, "OnShopButtonClicked", right, -50.0f, 0, colour::blue, sprites::bag(), "menu.upgrades",
               [&menu] { menu.OnShopButtonClicked(); }));
    parts.sideButtons.push_back(&sideButton(b, canvas, "OnCharacterSelectButtonClicked", right, -50.0f, 1,
                                            colour::purple, sprites::person(), "menu.runners",
                                            [&menu] { menu.OnCharacterSelectButtonClicked(); }));
    parts.sideButtons.push_back(&sideButton(b, canvas, "OnQuitButtonClicked", right, -50.0f, 2, colour::red,
                                            sprites::power(), "menu.quit", [&menu] { menu.OnQuitButtonClicked(); }));
    return parts;
}

}  // namespace

MenuScreenParts buildMenuScreen(Builder& b, GameObject& canvas, MainMenu& menu) {
    GameObject& screen = b.fill(canvas, "MenuScreen");
    buildTopRow(b, screen, menu);
    MenuScreenParts parts = buildSideButtons(b, screen, menu);
    buildTitle(b, screen, menu, parts);
    parts.screen = &screen;
    parts.play = &b.button(screen, "OnPlayButtonClicked", kBottom, {620.0f, 190.0f}, {0.0f, 150.0f}, colour::green, sprites::play(),
             "menu.play", [&menu] { menu.OnPlayButtonClicked(); }, false);
    return parts;
}

}  // namespace content
