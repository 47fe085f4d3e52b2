/*
 * Builds the daily challenge popup as a hidden card under the canvas and wires its widgets into
 * two components, one running the challenge and one handling the popup's buttons. Both components
 * sit on a holder object outside the card, so hiding the card does not deactivate them. Each
 * helper builds one part of the card and stores pointers to what it made in the manager or the
 * popup. The parts are stacked by a shared column cursor, so the order of the helper calls sets
 * their order on the card.
 */
#include "content/menu/DailyChallengesPopup.h"

#include <string>

#include "content/UiBuilder.h"
#include "content/UiColumn.h"
#include "content/menu/PopupArt.h"
#include "content/progression/DailyWords.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "progression/DailyChallengesPopup.h"
#include "progression/_DailyChallengeManager.h"
#include "progression/_Timer.h"

namespace content {
namespace {

constexpr float kCardWidth = 980.0f;
constexpr int kLetterSlots = 7;  // the longest word

// The word's letters and the count-down to the next word share the first row, one shown
// at a time.
constexpr float kWordRowHeight = 300.0f;

// Builds the word side of the shared row, which stays active while its letter slots start hidden
// one by one.
void buildLetters(Builder& b, GameObject& card, float y, _DailyChallengeManager& manager) {
    GameObject& panel = b.node(card, "dailyChallengePanel", kTop, {880.0f, kWordRowHeight}, {0.0f, y});
    Builder::paint(panel, sprites::roundedRect(40.0f), colour::well);
    b.label(panel, "Caption", kTop, {840.0f, 70.0f}, {0.0f, -14.0f}, "daily.caption", 40,
            colour::muted);
    GameObject& row = b.node(panel, "Letters", kBottom, {840.0f, 170.0f}, {0.0f, 30.0f});
    auto& layout = row.addComponent<ui::HorizontalLayoutGroup>();
    layout.spacing = 14.0f;
    layout.childAlignment = ui::Alignment::MiddleCenter;
    // Seven slots of 106 with six gaps of 14 take 826 of the row's 840, so another slot or a wider
    // gap would overflow it.
    for (int i = 0; i < kLetterSlots; ++i) {
        GameObject& slot = b.node(row, ("DailyChallengeText_Image[" + std::to_string(i) + "]").c_str(), kCentre,
                                  {106.0f, 106.0f});
        ui::Image& image = Builder::paint(slot, sprites::roundedRect(18.0f), colour::white);
        image.preserveAspect = true;
        slot.setActive(false);
        // Appended in building order, so index i is the slot i places from the start of the row;
        // running this twice on one manager would double the list.
        manager.DailyChallengeText_Image.push_back(&image);
    }
    manager.dailyChallengePanel = &panel;
}

// Builds the other side of the shared row at the same y as the letters. It starts inactive, since
// both panels would otherwise be drawn over each other.
void buildCountDown(Builder& b, GameObject& card, float y, _DailyChallengeManager& manager) {
    GameObject& panel = b.node(card, "timerPanel", kTop, {880.0f, kWordRowHeight}, {0.0f, y});
    Builder::paint(panel, sprites::roundedRect(40.0f), colour::well);
    Column lines = Column::fromTop(20.0f, 5.0f);
    b.label(panel, "Done", kTop, {840.0f, 80.0f}, {0.0f, lines.next(80.0f)}, "daily.complete", 54, colour::green, 4.0f);
    b.label(panel, "Caption", kTop, {840.0f, 60.0f}, {0.0f, lines.next(60.0f)}, "daily.next_in", 40, colour::muted);
    auto& timer = panel.addComponent<_Timer>();
    // Anchored to the bottom rather than taken from the column: 110 plus the 20 margin leaves 170
    // of the 300 for the two lines of 80 and 60 above.
    timer.timerText = &b.label(panel, "timerText", kBottom, {840.0f, 110.0f}, {0.0f, 20.0f}, "", 84, colour::gold, 5.0f);
    panel.setActive(false);
    manager.timerPanel = &panel;
}

// Seven steps, each paying 500 coins more than the one before, with a tick once reached.
void buildTrack(Builder& b, GameObject& card, Column& rows, _DailyChallengeManager& manager) {
    GameObject& track = b.node(card, "RewardTrack", kTop, {900.0f, 210.0f}, {0.0f, rows.next(210.0f)});
    b.label(track, "Caption", kTop, {880.0f, 60.0f}, {0.0f, 0.0f}, "daily.track", 40, colour::gold, 3.0f);
    for (int i = 0; i < _DailyChallengeManager::kTrackSteps; ++i) {
        // Index 3 is the middle of seven steps, so x runs from -378 to 378 and the outer edges
        // reach 435 either side, inside the 900 wide track. A different kTrackSteps needs a
        // different middle here.
        const float x = (static_cast<float>(i) - 3.0f) * 126.0f;
        GameObject& step = b.node(track, ("Step[" + std::to_string(i) + "]").c_str(), kBottom, {114.0f, 140.0f},
                                  {x, 0.0f});
        Builder::paint(step, sprites::roundedRect(24.0f), colour::cardHeader);
        b.label(step, "Day", kTop, {110.0f, 50.0f}, {0.0f, -8.0f}, UiText("daily.day", {std::to_string(i + 1)}), 32, colour::muted);
        // Runs from 500 on the first step to 3500 on the seventh; this is only the label, and no
        // payout is set here.
        b.label(step, "Coins", kBottom, {110.0f, 50.0f}, {0.0f, 14.0f}, asIs(std::to_string(500 * (i + 1))), 32,
                colour::gold, 2.0f);
        GameObject& tick = b.icon(step, ("ticks[" + std::to_string(i) + "]").c_str(), tickSprite(), {1.0f, 1.0f},
                                  {50.0f, 50.0f}, {24.0f, 20.0f});
        tick.setActive(false);
        manager.ticks[size_t(i)] = &tick;
    }
}

void buildReward(Builder& b, GameObject& card, Column& rows, DailyChallengesPopup& popup) {
    GameObject& reward = b.node(card, "Reward", kTop, {880.0f, 130.0f}, {0.0f, rows.next(130.0f)});
    Builder::paint(reward, sprites::roundedRect(40.0f), colour::well);
    b.label(reward, "Caption", kLeft, {300.0f, 130.0f}, {36.0f, 0.0f}, "daily.reward", 44, colour::muted).alignment =
        ui::Alignment::MiddleLeft;
    popup.coinImage = &b.icon(reward, "coinImage", sprites::coin(), kLeft, {70.0f, 70.0f}, {220.0f, 0.0f});
    // The coin starts hidden and the amount beside it starts empty, so the row shows no sum until
    // one is filled in.
    popup.coinImage->setActive(false);
    ui::Text& amount = b.label(reward, "rewardText", kLeft, {220.0f, 130.0f}, {304.0f, 0.0f}, "", 60, colour::gold, 4.0f);
    amount.alignment = ui::Alignment::MiddleLeft;
    popup.rewardText = &amount;
    // The lambda refers to the popup component itself, not to this function's parameter, so it
    // stays valid after the return for as long as the component lives.
    popup.rewardBtn = &b.button(reward, "rewardBtnClick", {1.0f, 0.5f}, {300.0f, 104.0f}, {-14.0f, 0.0f},
                                colour::green, nullptr, "common.collect", [&popup] { popup.rewardBtnClick(); });
}

}  // namespace

DailyPopupParts buildDailyChallengesPopup(Builder& b, GameObject& canvas) {
    DailyPopupParts out;
    GameObject& holder = b.fill(canvas, "DailyChallengeManager");
    auto& manager = holder.addComponent<_DailyChallengeManager>();
    manager._AllWords = dailyWords();
    auto& popup = holder.addComponent<DailyChallengesPopup>();

    GameObject* card = nullptr;
    // Hands back the card through the last argument; the parts go on the card, while the returned
    // root is what gets shown and hidden.
    GameObject& root = b.popup(holder, "DailyChallenges", {kCardWidth, 870.0f}, "daily.title", colour::orange, &card);
    Column rows = Column::fromTop(130.0f, 30.0f);
    // Taken once and passed to both panels so that they share a place; a second call would move
    // the cursor on and put the count-down in a row of its own.
    const float wordY = rows.next(kWordRowHeight);
    buildLetters(b, *card, wordY, manager);
    buildCountDown(b, *card, wordY, manager);
    buildTrack(b, *card, rows, manager);
    buildReward(b, *card, rows, popup);
    b.button(*card, "OnCrossButtonClicked", kTopRight, {110.0f, 110.0f}, {10.0f, 40.0f}, colour::red, crossSprite(),
             "", [&popup] { popup.OnCrossButtonClicked(); });
    // Hidden only after everything is built, and through the root, so the holder and its two
    // components stay active.
    root.setActive(false);
    popup.DailyChallenges = &root;
    out.DailyChallenges = &root;
    out.popup = &popup;
    out.manager = &manager;
    return out;
}

}  // namespace content
