/*
 * Drives the runner selection popup by clicks and checks paging, buying, selecting and closing
 * against the menu, the coin balance and the saved preferences. The fixture opens the popup in its
 * constructor, so a test starts on page 0, and Next and Previous then move the page that the
 * select button acts on. Paging alone changes neither the balance nor the running character. The
 * last test appends a runner to the content list before the menu loads, to show that the menu
 * follows the list.
 */
#include <set>

#include "content/characters/Characters.h"
#include "engine/storage/Prefs.h"
#include "menus/CharacterSelectionScript.h"
#include "persistence/FlagEncoding.h"
#include "tests/menus/MenuFixture.h"

namespace menu_test {
namespace {

class CharacterSelection : public MenuFixture {
protected:
    CharacterSelection() { open("OnCharacterSelectButtonClicked"); }
    int running() { return GameManager::instance()->selectedCharacter; }
    GameObject* background(int i) { return menu().mainMenuCharacters[static_cast<size_t>(i)]; }
    // The tag is the parent of the price text. Its own active flag is read, so a hidden popup
    // above it does not turn the answer to false.
    bool buyTagShown(int i) { return menu().priceBtn[static_cast<size_t>(i)]->transform().parent()->gameObject().activeSelf(); }
};

TEST_F(CharacterSelection, FourRunnersWithDistinctPricesAndTheFirstOwned) {
    const std::vector<int>& prices = menu()._characterPrice;
    ASSERT_EQ(prices.size(), 4u);
    EXPECT_EQ(std::set<int>(prices.begin(), prices.end()).size(), 4u);
    EXPECT_EQ(menu().playerData->isCharacterBuy, (std::vector<bool>{true, false, false, false}));
    EXPECT_TRUE(visible("Characters[0]"));
}

TEST_F(CharacterSelection, PagingStopsAtBothEndsAndRedrawsEachTime) {
    const size_t clicksBefore = clicks(), advertsBefore = natives();
    click("OnPreviousCharacterCalled");
    EXPECT_EQ(menu().shownCharacter(), 0);
    // Five clicks in all: Previous at page 0 stays put, then Next gives 1, 2, 3 and 3 again. The
    // two that move nothing still play the sound and ask for an advert, hence the + 5 below.
    for (int i = 0; i < 4; ++i) click("OnNextCharacterCalled");
    EXPECT_EQ(menu().shownCharacter(), 3);
    EXPECT_EQ(clicks(), clicksBefore + 5);
    EXPECT_EQ(natives(), advertsBefore + 5);
    EXPECT_TRUE(visible("Characters[3]"));
    EXPECT_FALSE(visible("Characters[2]"));
    EXPECT_EQ(text("characterPrice[3]"), std::to_string(menu()._characterPrice[3]));
    EXPECT_TRUE(buyTagShown(3));
    EXPECT_EQ(running(), 0) << "paging selects nothing";
}

TEST_F(CharacterSelection, ABalanceEqualToThePriceBuysAndSelects) {
    click("OnNextCharacterCalled");
    const int price = menu()._characterPrice[1];
    stats().CoinsCount(price);
    click("OnCharacterSelectedCallback");
    EXPECT_EQ(coins(), 0);
    EXPECT_TRUE(menu().playerData->owns(1));
    EXPECT_EQ(running(), 1);
    EXPECT_FALSE(shown(menu().SelectionPopup));
    EXPECT_FALSE(MainMenu::isPopupOpen);
    EXPECT_TRUE(shown(background(1)));
    EXPECT_FALSE(shown(background(0)));
    EXPECT_EQ(text("currentCoinsText"), "0");
    // Saved at once, in the progress store's encoding.
    EXPECT_EQ(FlagEncoding::readFlagArray("Owned"), (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(engine::prefs().getInt("playerSelect", -1), 1);
}

TEST_F(CharacterSelection, TooFewCoinsShowsTheNoticeForHalfASecond) {
    click("OnNextCharacterCalled");
    click("OnNextCharacterCalled");
    stats().CoinsCount(menu()._characterPrice[2] - 1);
    click("OnCharacterSelectedCallback");
    EXPECT_TRUE(visible("notEnoughCoinImage"));
    EXPECT_TRUE(shown(menu().SelectionPopup)) << "the popup stays open";
    EXPECT_EQ(coins(), menu()._characterPrice[2] - 1);
    EXPECT_FALSE(menu().playerData->owns(2));
    EXPECT_EQ(running(), 0);
    seconds(0.45f);
    EXPECT_TRUE(visible("notEnoughCoinImage"));
    // The click ran one frame and 0.45 s added 27, about 0.47 s in total. Six more frames reach
    // about 0.57 s, so the half second falls between the two checks.
    seconds(0.1f);
    EXPECT_FALSE(visible("notEnoughCoinImage"));
}

TEST_F(CharacterSelection, SelectingAnOwnedRunnerMakesItTheOneThatRuns) {
    // Ownership is given before the paging, whose redraw of page 3 must then leave the buy tag
    // out.
    menu().playerData->CharacterBuy(3);
    for (int i = 0; i < 3; ++i) click("OnNextCharacterCalled");
    EXPECT_FALSE(buyTagShown(3));
    const int balance = coins();
    click("OnCharacterSelectedCallback");
    EXPECT_EQ(running(), 3);
    EXPECT_EQ(coins(), balance);
    EXPECT_FALSE(shown(menu().SelectionPopup));
    EXPECT_TRUE(shown(background(3)));
    // The run starts with it.
    click("OnPlayButtonClicked");
    frames(2);
    EXPECT_EQ(GameManager::instance()->selectedCharacter, 3);
}

TEST_F(CharacterSelection, TheShowroomModelFollowsThePageAndLeavesWithThePopup) {
    click("OnNextCharacterCalled");
    GameObject* showroom = world.find("Showroom");
    ASSERT_NE(showroom, nullptr);
    EXPECT_FALSE(shown(background(0))) << "the background runner steps aside";
    click("OnCharacterCrossClicked");
    EXPECT_FALSE(shown(menu().SelectionPopup));
    EXPECT_EQ(world.find("Showroom"), nullptr) << "hidden with the popup";
    EXPECT_TRUE(shown(background(0)));
    EXPECT_TRUE(menu().mainPriceBtn->activeSelf());
}

// A runner added to the list and nowhere else, for as long as the test lasts.
struct FifthRunner {
    static constexpr int kPrice = 4200;
    FifthRunner() {
        content::RunnerKind kind;
        kind.name = "Test Fifth";
        kind.price = kPrice;
        kind.colours.top = {0.1f, 0.9f, 0.2f, 1.0f};
        content::runnerKinds().push_back(kind);
    }
    ~FifthRunner() { content::runnerKinds().pop_back(); }
};

// Bases are built left to right and destroyed in reverse: the fifth runner is in the list before
// MenuWorld loads the menu, and is popped only after the world is gone. With the two swapped, the
// menu would load from the shorter list.
class WithAFifthRunner : public testing::Test, public FifthRunner, public MenuWorld {};

TEST_F(WithAFifthRunner, ItIsPagedToBoughtAndRun) {
    open("OnCharacterSelectButtonClicked");
    for (int i = 0; i < 5; ++i) click("OnNextCharacterCalled");
    EXPECT_EQ(menu().shownCharacter(), 4) << "the last page, and no further";
    EXPECT_TRUE(visible("Characters[4]"));
    EXPECT_EQ(text("characterPrice[4]"), std::to_string(kPrice));
    stats().CoinsCount(kPrice);
    click("OnCharacterSelectedCallback");
    EXPECT_EQ(coins(), 0);
    // Runner 4 is bought while 1 to 3 stay unowned: ownership is one flag per index, not a count
    // of runners unlocked in order.
    EXPECT_EQ(FlagEncoding::readFlagArray("Owned"), (std::vector<bool>{true, false, false, false, true}));
    EXPECT_EQ(GameManager::instance()->selectedCharacter, 4);
    click("OnPlayButtonClicked");
    frames(2);
    EXPECT_NE(world.find("Player Test Fifth"), nullptr) << "the run starts with it";
}

}  // namespace
}  // namespace menu_test
