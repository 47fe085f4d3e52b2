/*
 * Builds two stacked popups, the fixed missions and the objective ladder opened from them, and
 * links their rows to the components that run them. Each row builder creates its widgets and
 * stores pointers to them in a Mission or in the _ObjectiveManager, under the same index used for
 * the text and price tables. Once the rows and footer exist, a wide arrangement is registered for
 * each card, which finds the rows by name. Two small components keep the ladder's look in step
 * with its state: one colours the current row, the other hides the close button underneath.
 */
#include "content/menu/MissionsPopup.h"

#include <array>
#include <initializer_list>
#include <string>

#include "content/UiBuilder.h"
#include "content/UiColumn.h"
#include "content/menu/MenuWidgets.h"
#include "content/menu/PopupArt.h"
#include "content/menu/ShapeLayout.h"
#include "menus/MainMenu.h"
#include "progression/Mission.h"
#include "progression/MissionsPanel.h"
#include "progression/_ObjectiveManager.h"
#include "engine/core/Links.h"

namespace content {
namespace {

// The position in the table is the mission's id. The table's length comes from
// MissionsPanel::totalMission, so raising that without adding an entry still compiles but leaves a
// null goal and a reward of 0.
struct MissionText {
    const char* goal;
    int reward;
};

// What each mission asks, in mission order, and what it pays.
const std::array<MissionText, MissionsPanel::totalMission> kMissions{{
    {"mission.coins_500", 200},
    {"mission.score_10000", 400},
    {"mission.magnets_5", 600},
    {"mission.boosters_3", 800},
    {"mission.coins_1000", 1000},
}};

// Entry i becomes coinsToSkip[i] on the ladder, so the order must match the objectives; an entry
// left out would be 0.
const std::array<int, _ObjectiveManager::kObjectives> kSkipPrices{200, 300, 400, 500, 600};

constexpr float kCardWidth = 960.0f;
constexpr float kCardHeight = 1260.0f;
constexpr float kRowWidth = 860.0f;
constexpr float kRowHeight = 150.0f;
// The rows' column on the card, under its title band.
Column rowColumn() { return Column::fromTop(150.0f, 20.0f); }
// In a wide window: two columns of rows, this far either side of the card's centre.
const Vec2 kWideCard{1860.0f, 800.0f};
// Rows are 860 wide, so each column runs from 460 - 430 = 30 to 460 + 430 = 890 from the centre.
// That leaves 60 between the columns and 40 to the edge of the 1860 wide card.
constexpr float kWideColumn = 460.0f;
// With five rows, 0 to 2 go left and 3 and 4 go right. The shorter right column leaves the room
// that the footer needs.
constexpr int kLeftRows = 3;


// The card turns wide in a wide window: the first rows on its left, the others on its
// right with the card's footer (hint, buttons) under them.
void wideRows(GameObject& popup, GameObject& card, const char* rowName, int rows,
              std::initializer_list<GameObject*> footer) {
    auto& shape = popup.addComponent<ShapeLayout>();
    // Both columns start from the same top, so row 0 and row 3 stand level.
    Column leftRows = rowColumn(), rightRows = rowColumn();
    for (int i = 0; i < rows; ++i) {
        const std::string name = std::string(rowName) + "[" + std::to_string(i) + "]";
        // The rows must already be on the card under exactly this name, such as "Mission[3]",
        // because the result of the search is used without a check.
        ui::RectTransform& row = rectOf(card.transform().find(name)->gameObject());
        const bool left = i < kLeftRows;
        const float y = (left ? leftRows : rightRows).next(kRowHeight);
        shape.addWide(row, kTop, row.sizeDelta, {left ? -kWideColumn : kWideColumn, y});
    }
    for (GameObject* o : footer) {
        // Only x changes: the objectives button at (0, 30) goes to (460, 30), centred under the
        // right column at the same height above the card's foot.
        ui::RectTransform& r = rectOf(*o);
        shape.addWide(r, kBottom, r.sizeDelta, r.anchoredPosition + Vec2(kWideColumn, 0.0f));
    }
    ui::RectTransform& frame = rectOf(card.transform().parent()->gameObject());
    shape.addWide(rectOf(card), kBottom, kWideCard, Vec2(0.0f));
    // The frame changes by as much as the card does, 900 wider and 460 lower, which keeps the
    // extra room it has around the card. The sum needs the card's sizeDelta to be still the tall
    // one at this point.
    shape.addWide(frame, kCentre, kWideCard + frame.sizeDelta - rectOf(card).sizeDelta, Vec2(0.0f));
}

Mission& missionRow(Builder& b, GameObject& card, int i, float y) {
    GameObject& row = b.node(card, ("Mission[" + std::to_string(i) + "]").c_str(), kTop, {kRowWidth, kRowHeight},
                             {0.0f, y});
    Builder::paint(row, sprites::roundedRect(40.0f), colour::well);
    ui::Text& goal = b.label(row, "Goal", kLeft, {480.0f, 70.0f}, {36.0f, 24.0f}, kMissions[size_t(i)].goal, 40);
    goal.alignment = ui::Alignment::MiddleLeft;
    goal.bestFit = true;
    GameObject& reward = b.node(row, "Reward", kLeft, {300.0f, 60.0f}, {36.0f, -34.0f});
    b.icon(reward, "Coin", sprites::coin(), kLeft, {50.0f, 50.0f});
    b.label(reward, "Amount", kLeft, {230.0f, 60.0f}, {64.0f, 0.0f}, asIs(std::to_string(kMissions[size_t(i)].reward)), 44,
            colour::gold, 3.0f)
        .alignment = ui::Alignment::MiddleLeft;

    auto& mission = row.addComponent<Mission>();
    mission.id = i;
    // The same table entry feeds the amount label above, so the coins shown and the coins set on
    // the mission cannot drift apart.
    mission.coinsOnCompletion = kMissions[size_t(i)].reward;
    const std::string handler = "MissionClick(" + std::to_string(i) + ")";
    // The handler's reference is to the component on the row, not to a local of this function, so
    // it stays valid after the return for as long as the row exists.
    mission.coinsBtn = &b.button(row, handler.c_str(), {1.0f, 0.5f}, {270.0f, 110.0f}, {-24.0f, 0.0f},
                                 colour::green, nullptr, "common.collect", [&mission, i] { mission.MissionClick(i); });
    // Shares the button's spot: its centre is 110 + 50 = 160 in from the right edge, the button's
    // 24 + 135 = 159. It starts hidden so that the two do not overlap.
    mission.tick = &b.icon(row, "tick", tickSprite(), {1.0f, 0.5f}, {100.0f, 100.0f}, {-110.0f, 0.0f});
    mission.tick->setActive(false);
    return mission;
}

// Lights the row of the current objective.
class CurrentObjective : public engine::Component {
public:
    _ObjectiveManager* ladder = nullptr;  // on the same popup
    std::array<ui::Image*, _ObjectiveManager::kObjectives> rows{};

    // Every row is recoloured on each update, so a row that stops being current goes back to the
    // plain colour by itself. With no ladder, or an index outside the rows, none is lit.
    void update() override {
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i]) rows[i]->color = ladder && int(i) == ladder->currentIndex ? colour::cardHeader : colour::well;
    }
};

// One objective: its text and its skip button with the price.
ui::Image& objectiveRow(Builder& b, GameObject& card, _ObjectiveManager& ladder, int i, float y) {
    GameObject& row = b.node(card, ("Objective[" + std::to_string(i) + "]").c_str(), kTop, {kRowWidth, kRowHeight},
                             {0.0f, y});
    ui::Image& background = Builder::paint(row, sprites::roundedRect(40.0f), colour::well);
    ui::Text& text = b.label(row, "mission_Text", kLeft, {570.0f, 130.0f}, {30.0f, 0.0f}, "", 36);
    text.alignment = ui::Alignment::MiddleLeft;
    text.wrap = true;
    ladder.mission_Text[size_t(i)] = &text;
    // The manager has one skip method per objective, numbered from 1, while rows count from 0: row
    // 0 takes SkipMission1. The table needs an entry for every objective, in order. The handler
    // copies the chosen pointer, so it does not depend on i later.
    static constexpr void (_ObjectiveManager::*kSkips[])() = {
        &_ObjectiveManager::SkipMission1, &_ObjectiveManager::SkipMission2, &_ObjectiveManager::SkipMission3,
        &_ObjectiveManager::SkipMission4, &_ObjectiveManager::SkipMission5};
    const std::string handler = "SkipMission" + std::to_string(i + 1);
    GameObject& skip = b.button(row, handler.c_str(), {1.0f, 0.5f}, {226.0f, 110.0f}, {-20.0f, 0.0f}, colour::orange,
                                sprites::coin(), asIs("0"), [&ladder, skipIt = kSkips[i]] { (ladder.*skipIt)(); });
    ladder.mission_Buttons[size_t(i)] = skip.getComponent<ui::Button>();
    // The price label is the button's own caption, found by the name "Caption"; the "0" passed
    // above only holds its place until the manager is given the label.
    ladder.mission_ButtonsText[size_t(i)] = skip.transform().find("Caption")->gameObject().getComponent<ui::Text>();
    ladder.coinsToSkip[size_t(i)] = kSkipPrices[size_t(i)];
    return background;
}

GameObject& buildLadder(Builder& b, GameObject& canvas, _ObjectiveManager*& out) {
    GameObject* card = nullptr;
    GameObject& popup = b.popup(canvas, "ObjectivePanel", {kCardWidth, kCardHeight}, "objectives.title", colour::purple, &card);
    // The manager wakes once its rows are linked, so it fills them at once.
    GameObject& holder = b.node(*card, "Rows", kTop, {kCardWidth, 1.0f});
    auto& ladder = holder.addComponent<_ObjectiveManager>();
    auto& current = popup.addComponent<CurrentObjective>();
    current.ladder = &ladder;
    Column rows = rowColumn();
    for (int i = 0; i < _ObjectiveManager::kObjectives; ++i)
        current.rows[size_t(i)] = &objectiveRow(b, *card, ladder, i, rows.next(kRowHeight));
    ladder.ObjectivePanel = &popup;
    // Made after the rows, so it is drawn over them.
    ladder.notEnoughCoins = &notice(b, *card, "notEnoughCoins", Vec2(0.0f), "common.not_enough_coins");
    // From the bottom: the back button, the hint over it.
    const Vec2 backSize{420.0f, 120.0f}, hintSize{kRowWidth, 60.0f};
    // Slots are handed out in the order of the calls: back at 30, then the hint at 30 + 120 + 15 =
    // 165, ending at 225. In the tall card the rows end 150 + 5 * 150 + 4 * 20 = 980 down, 280
    // above the foot, so the hint stays clear of them.
    Column foot = Column::fromBottom(30.0f, 15.0f);
    const float backY = foot.next(backSize.y), hintY = foot.next(hintSize.y);
    GameObject& hint = b.label(*card, "Hint", kBottom, hintSize, {0.0f, hintY}, "objectives.hint", 34, colour::muted)
                           .gameObject();
    GameObject& back = b.button(*card, "_ObjectiveManager.OnMissionButtonClicked", kBottom, backSize, {0.0f, backY},
                                colour::blue, nullptr, "common.back", [&ladder] { ladder.OnMissionButtonClicked(); });
    wideRows(popup, *card, "Objective", _ObjectiveManager::kObjectives, {&hint, &back});
    popup.setActive(false);
    out = &ladder;
    return popup;
}

// The missions card's close button stands out past its card's corner, where the ladder's
// card, drawn over it, leaves it showing: it is hidden while the ladder is grown in.
class HidesWhileShown : public engine::Component {
public:
    GameObject* hidden = nullptr;

    // The test is on the scale and not on the active state, so the cross is hidden from the first
    // update in which the ladder has any size and returns once it has shrunk to 0.
    void update() override { hide(transform().localScale().x > 0.0f); }
    // Without this the cross would stay hidden if the ladder were switched off while still scaled
    // up.
    void onDisable() override { hide(false); }

private:
    void hide(bool on) {
        // An active state equal to "on" is the wrong one, as the object should be active exactly
        // when "on" is false. Testing it first means setActive is called only on a change and not
        // on every update.
        if (hidden && hidden->activeSelf() == on) hidden->setActive(!on);
    }
};

}  // namespace

MissionsPopups buildMissionsPopups(Builder& b, GameObject& canvas) {
    MissionsPopups out;
    GameObject* card = nullptr;
    GameObject& popup = b.popup(canvas, "missionPannel", {kCardWidth, kCardHeight}, "missions.title", colour::green, &card);
    auto& panel = popup.addComponent<MissionsPanel>();
    Column rows = rowColumn();
    for (int i = 0; i < MissionsPanel::totalMission; ++i)
        panel.mission[size_t(i)] = &missionRow(b, *card, i, rows.next(kRowHeight));
    // No menu is passed to this builder, so the handler looks it up at the moment of the click and
    // does nothing if there is none.
    GameObject& cross = b.button(*card, "OnMissionCrossButtonClicked", kTopRight, {110.0f, 110.0f}, {10.0f, 40.0f},
                                 colour::red, crossSprite(), "", [] {
                                     if (MainMenu* menu = engine::linked(MainMenu::Instance())) menu->OnMissionCrossButtonClicked();
                                 });
    out.missionPannel = &popup;
    out.panel = &panel;
    // Built after the missions popup, so it draws over it.
    out.ObjectivePanel = &buildLadder(b, canvas, out.ladder);
    out.ObjectivePanel->addComponent<HidesWhileShown>().hidden = &cross;
    // Has to follow buildLadder, which fills out.ladder. The pointer is copied into the handler
    // because "out" is a local that is gone after the return.
    GameObject& objectives = b.button(*card, "OpenObjectivePanel", kBottom, {520.0f, 120.0f}, {0.0f, 30.0f},
                                      colour::purple, sprites::star(), "missions.objectives",
                                      [ladder = out.ladder] { ladder->OpenObjectivePanel(); });
    // Comes last because it reads the finished rows and the button's tall position.
    wideRows(popup, *card, "Mission", MissionsPanel::totalMission, {&objectives});
    popup.setActive(false);
    return out;
}

}  // namespace content
