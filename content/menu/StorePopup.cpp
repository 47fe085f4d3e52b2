/*
 * Builds the store card: a hint, three upgrade rows and three notices that share one spot.
 * buildStorePopup hands out the vertical slots, and buildRow creates a row's widgets and returns
 * the bar fill and the button caption through out pointers, which land in the upgrade manager's
 * fields. Each button calls the manager with its row's number. The manager is held by reference,
 * so it has to outlive the popup.
 */
#include "content/UiColumn.h"
#include "content/menu/MenuPopups.h"
#include "content/menu/MenuWidgets.h"
#include "menus/MainMenu.h"
#include "progression/PowerUpgradeManager.h"
#include "runner/PowerUpgrades.h"

namespace content {
namespace {

// The name is also the stem of other object names: "Magnet" gives "MagnetTrack" and
// "MagnetBarSliderImage", so renaming a row renames those too.
struct UpgradeRow {
    const char* name;
    const char* caption;
    ui::SpritePtr glyph;
    const char* badge;  // a text badge where there is no picture
    Vec4 colour;
    // True puts a coin and a number on the button; false leaves a fixed caption and no coin.
    bool priceLabel;
};

// A full bar's button reads "MAX" without the coin that goes with a price.
class MaxedCoinLook : public engine::Component {
public:
    const PowerUpgrades* record = nullptr;
    GameObject* coin = nullptr;

    // Compares the level with the last step on each update, so the coin follows an upgrade without
    // being told. With either pointer null the coin keeps the state it has.
    void update() override {
        if (record && coin) coin->setActive(PowerUpgradeManager::level(*record) < PowerUpgradeManager::kSteps);
    }
};

constexpr float kRowHeight = 230.0f;

// One power: badge, name, a bar of five steps and the upgrade button with its price.
void buildRow(Builder& b, GameObject& card, const UpgradeRow& r, int value, float y, PowerUpgradeManager& upgrades,
              const PowerUpgrades* record, ui::Image** barOut, ui::Text** captionOut) {
    GameObject& row = b.node(card, r.name, kTop, {800.0f, kRowHeight}, {0.0f, y});
    Builder::paint(row, sprites::roundedRect(44.0f), colour::well);
    GameObject& badge = b.node(row, "Badge", kLeft, {150.0f, 150.0f}, {24.0f, 0.0f});
    Builder::paint(badge, sprites::circle(), r.colour);
    if (r.glyph) b.icon(badge, "Icon", r.glyph, kCentre, {96.0f, 96.0f});
    if (r.badge) Builder::write(badge, asIs(r.badge), 64, colour::white, 4.0f);
    ui::Text& title = b.label(row, "Caption", kTopLeft, {320.0f, 80.0f}, {200.0f, -24.0f}, r.caption, 48,
                              colour::white, 3.0f);
    title.alignment = ui::Alignment::MiddleLeft;

    GameObject& track = b.node(row, std::string(r.name).append("Track").c_str(), kLeft, {300.0f, 44.0f},
                               {200.0f, -40.0f});
    Builder::paint(track, sprites::roundedRect(22.0f), {0.03f, 0.04f, 0.10f, 1.0f});
    const std::string barName = std::string(r.name) + "BarSliderImage";
    // The fill's corner radius of 17 is the track's 22 less the margin of 5, so the two curves run
    // parallel.
    GameObject& bar = b.fill(track, barName.c_str(), Vec2(5.0f));
    ui::Image& fill = Builder::paint(bar, sprites::roundedRect(17.0f), r.colour);
    fill.fillMethod = ui::FillMethod::Horizontal;
    fill.fillAmount = 0.0f;
    // Marks only the borders between steps, placed as fractions of the track's width: five steps
    // need four ticks, and the loop stops before the one that would fall on the right end.
    for (int step = 1; step < PowerUpgradeManager::kSteps; ++step) {
        GameObject& tick = b.node(track, "Step", {step * PowerUpgradeManager::kStepFill, 0.5f}, {6.0f, 44.0f});
        Builder::paint(tick, sprites::solid(), colour::card);
    }
    *barOut = &fill;

    const std::string button = "OnPowerUpUpgradeButtonClick(" + std::to_string(value) + ")";
    // The click handler copies `value`, since this function has returned by the time of a click,
    // but refers to the manager itself.
    GameObject& buy = b.button(row, button.c_str(), {1.0f, 0.5f}, {260.0f, 130.0f}, {-24.0f, 0.0f}, colour::green,
                               r.priceLabel ? sprites::coin() : nullptr, r.priceLabel ? asIs("0") : UiText("store.upgrade"),
                               [&upgrades, value] { upgrades.OnPowerUpUpgradeButtonClick(value); });
    // Dereferenced unchecked, so this relies on the button having a child named "Caption". The
    // search starts at the button and so does not pick up the row's own "Caption" label.
    ui::Text* caption = buy.transform().find("Caption")->gameObject().getComponent<ui::Text>();
    *captionOut = caption;
    // A button without a price was given no coin sprite, so the "Icon" lookup below must not run
    // for it.
    if (!r.priceLabel) return;
    auto& look = buy.addComponent<MaxedCoinLook>();
    look.record = record;
    look.coin = &buy.transform().find("Icon")->gameObject();
    // Renamed only after the lookup by "Caption" above has been done. The comparison is by text,
    // not by pointer.
    caption->gameObject().setName(r.name == std::string("Magnet") ? "MagnetText" : "Coin2XText");
}

}  // namespace

void buildStorePopup(Builder& b, GameObject& canvas, MainMenu& menu, PowerUpgradeManager& upgrades) {
    GameObject* card = nullptr;
    GameObject& popup = menuPopup(b, canvas, "StorePopup", {900.0f, 1000.0f}, "store.title", colour::green,
                                  "OnStoreCrossClicked", [&menu] { menu.OnStoreCrossClicked(); }, &card);
    // Each next() call takes the following slot, so the order of these calls is the order of the
    // rows on the card.
    Column rows = Column::fromTop(110.0f, 20.0f);
    b.label(*card, "Hint", kTop, {800.0f, 70.0f}, {0.0f, rows.next(70.0f)}, "store.hint", 40, colour::muted);
    // The power's record is read once, here, so it must already be set in the manager; a null one
    // would leave the coin showing at a full bar.
    buildRow(b, *card, {"Magnet", "store.magnet", sprites::magnet(), nullptr, colour::red, true}, 0,
             rows.next(kRowHeight), upgrades, upgrades.MagnetPower, &upgrades.MagnetBarSliderImage,
             &upgrades.MagnetText);
    buildRow(b, *card, {"Shield", "store.shield", sprites::shield(), nullptr, colour::blue, false}, 1,
             rows.next(kRowHeight), upgrades, upgrades.ShieldPower, &upgrades.ShieldBarSliderImage,
             &upgrades.ShieldText);
    buildRow(b, *card, {"ScoreBooster", "store.score_booster", nullptr, "2x", colour::purple, true}, 2,
             rows.next(kRowHeight), upgrades, upgrades.ScoreBoosterPower, &upgrades.ScoreBoosterBarSliderImage,
             &upgrades.Coin2XText);

    // The notices show in the band under the rows.
    GameObject& done = notice(b, *card, "doneParticle", {0.0f, -410.0f}, "store.upgraded", colour::green);
    // All three notices stand at the same position and would overlap if shown together.
    upgrades.doneParticle = &done;
    upgrades.notEnounghCoins = &notice(b, *card, "notEnounghCoins", {0.0f, -410.0f}, "common.not_enough_coins");
    upgrades.fullyUpgraded = &notice(b, *card, "fullyUpgraded", {0.0f, -410.0f}, "store.fully_upgraded", colour::blue);
    menu.StorePopup = &popup;
}

}  // namespace content
