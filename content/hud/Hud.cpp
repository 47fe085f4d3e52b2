/*
 * Builds the whole in-run interface on one canvas and wires it to the components that drive it.
 * buildHud creates the GamePlayUI and SaveMePopUp components first, then passes them to one
 * builder function per piece; each of these lays out its objects and stores pointers to them in
 * the component that will show, hide or rewrite them. Buttons call back into the same two
 * components. Pieces that appear later are built complete and then switched off. The intro camera
 * move is a separate scene object, made after the widgets and then linked to the HUD and its skip
 * control. The returned Hud gathers plain pointers to what was built.
 */
#include "content/hud/Hud.h"

#include <functional>
#include <string>

#include "content/UiBuilder.h"
#include "content/UiColumn.h"
#include "content/hud/HudLooks.h"
#include "content/hud/IntroCameraMove.h"
#include "content/hud/IntroSkip.h"
#include "content/hud/PauseKey.h"
#include "content/hud/TimerRing.h"
#include "content/hud/TurnArrow.h"
#include "content/runner/Runners.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "content/ControlsText.h"
#include "engine/input/Bindings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScaleTransition.h"
#include "engine/ui/Text.h"
#include "game/hud/GameOver.h"
#include "game/hud/GamePlayUI.h"
#include "game/SoundManager.h"
#include "menus/SaveMePopUp.h"
#include "runner/PlayerFollowCamera.h"
#include "runner/PowerBars.h"

namespace content {
namespace {

// Score and coin pills at the top right, the pause button at the top left.
void buildTopBar(Builder& b, GameObject& canvas, GamePlayUI& hud) {
    // The callback holds the HUD component by reference, as the other button callbacks here do, so
    // the component has to live as long as the button.
    GameObject& pause = b.button(canvas, "OnPauseButtonClicked", kTopLeft, {150.0f, 150.0f}, {40.0f, -60.0f},
                                 colour::glass, sprites::pause(), "", [&hud] { hud.OnPauseButtonClicked(); });
    // The button is 150 by 150, so a circle as its background comes out as a round disc and not an
    // oval.
    pause.getComponent<ui::Image>()->sprite = sprites::circle();
    pause.setActive(false);
    hud.pauseButton = &pause;

    // The pill carries the number itself, so the whole pill appears when the run starts.
    GameObject& score = b.node(canvas, "Score", kTopRight, {500.0f, 140.0f}, {-40.0f, -60.0f});
    // A corner radius of 70 is half the height of 140, which rounds the ends into full half
    // circles. Change the height and the radius together; the coin pill follows the same rule with
    // 58 and 116.
    Builder::paint(score, sprites::roundedRect(70.0f), colour::glass);
    // asIs marks text to be shown literally, where a plain string such as "pause.title" is a text
    // key. The zero stands until the HUD component writes the score through topScoreText.
    ui::Text& scoreText = Builder::write(score, asIs("0"), 88, colour::white, 5.0f);
    b.icon(score, "Star", sprites::star(), kLeft, {84.0f, 84.0f}, {30.0f, 0.0f}, colour::gold);
    score.setActive(false);
    hud.topScoreText = &scoreText;

    // Hangs below the score pill: that one starts at 60 and is 140 high, so it ends at 200,
    // leaving a gap of 20. Unlike the score, this pill is left switched on.
    GameObject& coins = b.node(canvas, "Coins", kTopRight, {360.0f, 116.0f}, {-40.0f, -220.0f});
    Builder::paint(coins, sprites::roundedRect(58.0f), colour::glass);
    b.icon(coins, "Coin", sprites::coin(), kLeft, {86.0f, 86.0f}, {18.0f, 0.0f});
    GameObject& coinValue = b.node(coins, "Value", {1.0f, 0.5f}, {230.0f, 116.0f}, {-34.0f, 0.0f});
    ui::Text& coinText = Builder::write(coinValue, asIs("0"), 70, colour::gold, 5.0f);
    // Right alignment keeps the last digit in place while the number grows leftwards, towards the
    // coin.
    coinText.alignment = ui::Alignment::MiddleRight;
    hud.topCoinsText = &coinText;
}

// One draining bar of a power-up: an icon in a badge and a track with its fill.
GameObject& powerBar(Builder& b, GameObject& canvas, const char* name, ui::SpritePtr glyph, const std::string& badge,
                     Vec4 badgeColour, Vec4 tint, ui::Image** fillOut) {
    // Sits under the pause button, which ends 210 below the top edge, leaving 30 between them.
    // Both power bars are created at this same position.
    GameObject& group = b.node(canvas, name, kTopLeft, {460.0f, 110.0f}, {40.0f, -240.0f});
    Builder::paint(group, sprites::roundedRect(55.0f), colour::glass);
    GameObject& circle = b.node(group, "Badge", kLeft, {96.0f, 96.0f}, {7.0f, 0.0f});
    Builder::paint(circle, sprites::circle(), badgeColour);
    // A badge shows an icon, a short text, or both: a null glyph or an empty string simply leaves
    // that part out. The magnet passes a sprite and the score booster passes "2x".
    if (glyph) b.icon(circle, "Icon", glyph, kCentre, {62.0f, 62.0f});
    if (!badge.empty()) Builder::write(circle, asIs(badge), 44, colour::white, 3.0f);
    GameObject& track = b.node(group, "Track", {1.0f, 0.5f}, {320.0f, 40.0f}, {-28.0f, 0.0f});
    Builder::paint(track, sprites::roundedRect(20.0f), colour::well);
    // The fill sits 5 inside the track, and its corner radius of 15 is the track's 20 less that
    // margin, so the two outlines stay parallel around the corners.
    GameObject& bar = b.fill(track, "Fill", Vec2(5.0f));
    ui::Image& fillImage = Builder::paint(bar, sprites::roundedRect(15.0f), tint);
    // With a horizontal fill the image is cut off along its width as the power runs down, so its
    // rounded end is not squeezed as it would be by scaling the object.
    fillImage.fillMethod = ui::FillMethod::Horizontal;
    *fillOut = &fillImage;
    return group;
}

// The component goes on the canvas and keeps pointers to both groups and their fills. The address
// of each fill field is passed in, so powerBar can set it while returning the group.
PowerBars& buildPowerBars(Builder& b, GameObject& canvas) {
    PowerBars& bars = canvas.addComponent<PowerBars>();
    bars.MagnetObject = &powerBar(b, canvas, "MagnetBar", sprites::magnet(), "", colour::white, colour::red,
                                  &bars.magnetBar);
    bars.ScoreBoosterObject =
        &powerBar(b, canvas, "ScoreBoosterBar", nullptr, "2x", colour::purple, colour::purple, &bars.ScoreBoosterBar);
    return bars;
}

// READY, SET, GO! in the middle of the screen, each popping in when shown.
void buildCountDown(Builder& b, GameObject& canvas, GamePlayUI& hud) {
    const char* words[] = {"countdown.go", "countdown.set", "countdown.ready"};  // element 2 shows first
    const Vec4 colours[] = {colour::green, colour::gold, colour::orange};
    // The three labels share one place in the middle, so no more than one should be switched on at
    // a time. GO!, element 0, is set larger than the others, 260 against 200.
    for (int i = 0; i < 3; ++i) {
        ui::Text& t = b.label(canvas, "CountDown", kCentre, {1000.0f, 320.0f}, {0.0f, 470.0f}, words[i],
                              i == 0 ? 260 : 200, colours[i], 12.0f);
        t.shadow = ui::TextShadow{{0.0f, 0.0f, 0.0f, 0.45f}, {0.0f, -12.0f}};
        auto& pop = t.gameObject().addComponent<ui::ScaleTransition>();
        pop.duration = 0.3f;
        t.gameObject().setActive(false);
        // The list is filled in the order of the arrays above and the count-down depends on it:
        // index 2 is READY, 1 is SET and 0 is GO!. Reordering the words means keeping their
        // colours and sizes in step.
        hud.countingStartTextList.push_back(&t);
    }
}

// The controls hint shown through the intro and the count-down.
void buildStartHint(Builder& b, GameObject& canvas, GamePlayUI& hud) {
    GameObject& hint = b.node(canvas, "StartHint", kBottom, {900.0f, 220.0f}, {0.0f, 110.0f});
    Builder::paint(hint, sprites::roundedRect(60.0f), colour::glass);
    auto& words = hint.addComponent<StartHintText>();
    words.moves = &b.label(hint, "Moves", kTop, {860.0f, 90.0f}, {0.0f, -22.0f}, "", 50, colour::white, 3.0f);
    words.steering = &b.label(hint, "Steering", kBottom, {860.0f, 90.0f}, {0.0f, 22.0f}, "", 50, colour::gold, 3.0f);
    // The steering line shrinks to fit its box, so a longer wording stays inside the 860 width.
    words.steering->bestFit = true;
    words.hud = &hud;
    // The labels are created empty, so this first call fills them at once instead of leaving them
    // blank until the next frame. It has to follow the three assignments above, which give the
    // component what it works on.
    words.update();
    // A gentle pulse: at 1.04 the 900 wide hint grows to 936 and returns. The hint stays switched
    // on from the start, as it belongs to the intro.
    auto& pulse = hint.addComponent<ui::ScaleTransition>();
    pulse.mode = ui::ScaleTransition::Mode::Pulse;
    pulse.pulseScale = 1.04f;
    pulse.duration = 0.8f;
    hud.tapToStart = &hint;
}

// An arrow on the side of the armed turn, until a bend takes it or a swipe clears it.
void buildTurnArrow(Builder& b, GameObject& canvas) {
    // Lives on the canvas and not on an arrow, because the arrows themselves are switched off
    // until they are needed.
    auto& arrows = canvas.addComponent<TurnArrow>();
    const auto arrow = [&](const char* name, Vec2 anchor, float x, const char* glyph) {
        GameObject& o = b.node(canvas, name, anchor, {170.0f, 170.0f}, {x, 120.0f});
        Builder::paint(o, sprites::circle(), colour::glass);
        Builder::write(o, asIs(glyph), 120, colour::gold, 6.0f);
        o.setActive(false);
        // The reference names an object held by the scene, so its address stays good after the
        // lambda returns.
        return &o;
    };
    // The offsets mirror each other: 40 in from the left edge, and -40, which is 40 in from the
    // right.
    arrows.left = arrow("ArmedTurnLeft", kLeft, 40.0f, "←");
    arrows.right = arrow("ArmedTurnRight", {1.0f, 0.5f}, -40.0f, "→");
}

// The word's letter slots, shown for a moment after each letter pickup.
std::vector<ui::Image*> buildDailyPanel(Builder& b, GameObject& canvas, GamePlayUI& hud) {
    // The spot moves with the window's shape; the panel in it pops in when shown. Presses
    // go through it, so a swipe that starts on it still moves the runner.
    GameObject& spot = b.node(canvas, "DailyWordSpot", kTop, {820.0f, 250.0f});
    spot.addComponent<DailyPanelPlace>();
    GameObject& panel = b.fill(spot, "DailyChallengePanel");
    Builder::paint(panel, sprites::roundedRect(50.0f), colour::card).raycastTarget = false;
    b.label(panel, "Title", kTop, {760.0f, 80.0f}, {0.0f, -16.0f}, "daily.title", 50, colour::gold, 3.0f);
    GameObject& row = b.node(panel, "Letters", kBottom, {760.0f, 110.0f}, {0.0f, 28.0f});
    // The layout group spaces the slots along the row, so they are all created at the centre
    // without positions of their own.
    auto& layout = row.addComponent<ui::HorizontalLayoutGroup>();
    layout.spacing = 14.0f;
    layout.childAlignment = ui::Alignment::MiddleCenter;
    std::vector<ui::Image*> slots;
    // Slots 82 wide and 14 apart take 96 n - 14 units, so the 760 wide row holds up to eight at
    // full size: eight need 754 and nine would need 850.
    for (int i = 0; i < kDailyLetterSlots; ++i) {
        GameObject& slot = b.node(row, "Letter", kCentre, {82.0f, 100.0f});
        ui::Image& image = Builder::paint(slot, sprites::roundedRect(18.0f), colour::white);
        // Keeps the proportions of whatever letter sprite is put in the slot, which is taller than
        // it is wide. White leaves the sprite's own colours untinted.
        image.preserveAspect = true;
        image.raycastTarget = false;
        slot.setActive(false);
        slots.push_back(&image);
    }
    auto& pop = panel.addComponent<ui::ScaleTransition>();
    pop.duration = 0.3f;
    // The panel is hidden here while its parent stays active, so the component on the spot can go
    // on placing it and the panel pops in where it belongs.
    panel.setActive(false);
    hud.dailyChalangePannel = &panel;
    return slots;
}


// Three buttons over a box that lists the controls. The popup helper hands back the card through
// the last argument; contents go on the card, while the popup as a whole is what gets shown and
// hidden.
void buildPausePopup(Builder& b, GameObject& canvas, GamePlayUI& hud) {
    GameObject* card = nullptr;
    GameObject& popup = b.popup(canvas, "PausePopup", {860.0f, 1260.0f}, "pause.title", colour::blue, &card);
    const Vec2 button{620.0f, 150.0f};
    // The column hands out the vertical offset of each row in call order, so moving a next() call
    // moves the row. Three buttons of 150 with gaps of 30 take 510; between the start at 130 and
    // the controls box, whose top is 610 above the card's bottom, there are 520. Another button
    // needs a taller card.
    Column rows = Column::fromTop(130.0f, 30.0f);
    b.button(*card, "resumeButtonClicked", kTop, button, {0.0f, rows.next(button.y)}, colour::green, sprites::play(),
             "pause.resume", [&hud] { hud.resumeButtonClicked(); });
    b.button(*card, "OnGameRestartButtonClicked", kTop, button, {0.0f, rows.next(button.y)}, colour::blue,
             sprites::restart(), "pause.restart", [&hud] { hud.OnGameRestartButtonClicked(); });
    b.button(*card, "OnHomeButtonClicked", kTop, button, {0.0f, rows.next(button.y)}, colour::orange, sprites::home(),
             "common.home", [&hud] { hud.OnHomeButtonClicked(); });
    GameObject& keys = b.node(*card, "Controls", kBottom, {760.0f, 580.0f}, {0.0f, 30.0f});
    Builder::paint(keys, sprites::roundedRect(36.0f), colour::well);
    b.label(keys, "Title", kTop, {700.0f, 70.0f}, {0.0f, -14.0f}, "pause.controls", 40, colour::gold);
    // Left empty here; the ControlsText component added below is given this label and writes the
    // list.
    ui::Text& list = b.label(keys, "List", kBottom, {710.0f, 490.0f}, {0.0f, 12.0f}, "", 32, colour::muted);
    list.alignment = ui::Alignment::UpperLeft;
    list.bestFit = true;  // shrinks in small windows rather than run past its box
    list.minFontSize = 22;
    list.lineSpacing = 1.0f;
    keys.addComponent<ControlsText>().list = &list;
    popup.setActive(false);
    hud.pausePopup = &popup;
}

// The offer to continue a run for coins or for a video, against a countdown. Its live parts, such
// as the timer, price and balance, are handed to the SaveMePopUp component, which also receives
// the button presses.
void buildRevivePopup(Builder& b, GameObject& canvas, SaveMePopUp& offer) {
    GameObject* card = nullptr;
    GameObject& popup = b.popup(canvas, "SaveMePopup", {860.0f, 1230.0f}, "revive.title", colour::red, &card);
    // The transition is on the card and not on the popup, so the card pops while anything behind
    // it keeps its size.
    card->addComponent<ui::ScaleTransition>().duration = 0.35f;
    // A caption sits close under what it speaks of; the groups stand further apart.
    Column rows = Column::fromTop(100.0f, 15.0f);
    b.label(*card, "Prompt", kTop, {760.0f, 80.0f}, {0.0f, rows.next(80.0f)}, "revive.prompt", 44, colour::muted);

    GameObject& clock = b.node(*card, "Timer", kTop, {300.0f, 300.0f}, {0.0f, rows.next(300.0f, 10.0f)});
    Builder::paint(clock, sprites::circle(), colour::well);
    GameObject& track = b.fill(clock, "Track");
    // Track and ring use the same ring sprite at the same size, so the gold covers the faint track
    // exactly and uncovers it as the radial fill shrinks.
    Builder::paint(track, sprites::ring(0.12f), {1.0f, 1.0f, 1.0f, 0.12f});
    GameObject& ringObject = b.fill(clock, "Ring");
    ui::Image& ring = Builder::paint(ringObject, sprites::ring(0.12f), colour::gold);
    ring.fillMethod = ui::FillMethod::Radial360;
    clock.addComponent<TimerRing>().ring = &ring;
    GameObject& number = b.fill(clock, "Count");
    offer.timerText = &Builder::write(number, asIs("5"), 150, colour::white, 8.0f);

    const Vec2 paySize{620.0f, 160.0f};
    // Kept in a variable because the notice further down is placed on the same button, and a
    // second next() call would return the following row.
    const float payY = rows.next(paySize.y, 40.0f);
    GameObject& pay = b.button(*card, "SaveCallBack", kTop, paySize, {0.0f, payY}, colour::green,
                               sprites::coin(), asIs("200"), [&offer] { offer.SaveCallBack(); });
    // Looks up the label by the name of the button's child. The result is used straight away, so
    // the button built by the helper must have a child called "Caption".
    offer.saveCoinText = pay.transform().find("Caption")->gameObject().getComponent<ui::Text>();
    offer.saveCoinText->fontSize = 70;
    offer.saveMeBtn = &pay;
    auto& look = pay.addComponent<CoinPriceLook>();
    look.image = pay.getComponent<ui::Image>();
    // The same green the button was built with, so the look for enough coins matches its first
    // appearance; change both together.
    look.affordable = colour::green;

    GameObject& have = b.node(*card, "Balance", kTop, {620.0f, 80.0f}, {0.0f, rows.next(80.0f)});
    ui::Text& haveCaption = b.label(have, "Caption", kLeft, {300.0f, 80.0f}, {0.0f, 0.0f}, "common.you_have", 42,
                                    colour::muted);
    // The caption is aligned right and the amount left, so both texts stay close to the coin
    // between them: the caption ends at 300, the coin spans 320 to 380 and the amount starts at
    // 395.
    haveCaption.alignment = ui::Alignment::MiddleRight;
    b.icon(have, "Coin", sprites::coin(), kLeft, {60.0f, 60.0f}, {320.0f, 0.0f});
    ui::Text& balance = b.label(have, "Value", kLeft, {240.0f, 80.0f}, {395.0f, 0.0f}, asIs("0"), 50, colour::gold, 3.0f);
    balance.alignment = ui::Alignment::MiddleLeft;
    offer.coinText = &balance;

    // The argument tells the rewarded videos apart: 0 is this free revive, and the game over popup
    // passes 1 for doubling the coins.
    b.button(*card, "RewardedBtnClick(0)", kTop, {620.0f, 150.0f}, {0.0f, rows.next(150.0f, 35.0f)}, colour::blue,
             sprites::videoCamera(), "revive.free", [&offer] { offer.RewardedBtnClick(0); });
    b.label(*card, "Or", kTop, {620.0f, 60.0f}, {0.0f, rows.next(60.0f)}, "revive.or_video", 36, colour::muted);
    b.button(*card, "NoThanksBtnClick", kTop, {420.0f, 110.0f}, {0.0f, rows.next(110.0f, 30.0f)}, colour::well, nullptr,
             "revive.no_thanks", [&offer] { offer.NoThanksBtnClick(); });

    // Over the pay button, centred on it.
    const Vec2 noticeSize{660.0f, 120.0f};
    // Offsets from the top point down as negatives. The button is 160 high and the notice 120, so
    // the notice starts 20 lower and has the same middle. At 660 wide it also reaches 20 past the
    // button on both sides.
    GameObject& notice =
        b.node(*card, "NotEnoughCoins", kTop, noticeSize, {0.0f, payY - (paySize.y - noticeSize.y) * 0.5f});
    Builder::paint(notice, sprites::roundedRect(60.0f), colour::red);
    Builder::write(notice, "common.not_enough_coins", 52, colour::white, 4.0f);
    notice.setActive(false);
    offer.notEnoughCoin = &notice;

    popup.setActive(false);
    offer.saveMePopUp = &popup;
}

// Shows the result of the run. The score, best and coin texts go to the HUD component, while the
// button for doubling the coins goes to the offer component, which handles the video.
void buildGameOverPopup(Builder& b, GameObject& canvas, GamePlayUI& hud, SaveMePopUp& offer) {
    GameObject* card = nullptr;
    GameObject& popup = b.popup(canvas, "GameOverPopup", {860.0f, 1060.0f}, "gameover.title", colour::orange, &card);
    card->addComponent<ui::ScaleTransition>().duration = 0.35f;
    popup.addComponent<GameOver>();
    Column rows = Column::fromTop(130.0f, 20.0f);
    hud.gameoverScoreText = &b.resultRow(*card, "ScoreRow", rows.next(Builder::kResultRowHeight), "gameover.score",
                                         nullptr, colour::white);
    // Held in a variable because the new-best marker below is placed relative to this row.
    const float bestY = rows.next(Builder::kResultRowHeight);
    hud.gameoverBestScoreText = &b.resultRow(*card, "BestRow", bestY, "common.best", sprites::star(), colour::gold);
    // The best row keeps the best this run beat; the marker names the new one, over the
    // row's top edge.
    GameObject& newBest = b.node(*card, "NewBest", kTopRight, {400.0f, 64.0f}, {-50.0f, bestY + 34.0f});
    // The marker starts 34 above the row and is 64 high, so it straddles the row's top edge with
    // 30 below it. Its radius of 32 makes the ends fully round.
    Builder::paint(newBest, sprites::roundedRect(32.0f), colour::red);
    hud.newBestText = &Builder::write(newBest, "gameover.new_best", 40, colour::white, 3.0f);
    hud.newBestText->bestFit = true;
    newBest.setActive(false);
    hud.newBestMarker = &newBest;
    hud.gameoverCoinsText = &b.resultRow(*card, "CoinsRow", rows.next(Builder::kResultRowHeight), "gameover.coins",
                                         sprites::coin(), colour::gold);

    GameObject& doubleCoins = b.button(*card, "RewardedBtnClick(1)", kTop, {700.0f, 150.0f},
                                       {0.0f, rows.next(150.0f, 50.0f)},
                                       colour::purple, sprites::videoCamera(), "gameover.double_coins",
                                       [&offer] { offer.RewardedBtnClick(1); });
    offer.Coin2XBtn = &doubleCoins;

    // The two bottom buttons are 370 wide with centres 200 either side of the middle, which leaves
    // 30 between them and 45 to the card's edges. They hang from the bottom, outside the column
    // above.
    b.button(*card, "OnHomeButtonClicked", kBottom, {370.0f, 160.0f}, {-200.0f, 60.0f}, colour::orange, sprites::home(), "common.home",
             [&hud] { hud.OnHomeButtonClicked(); });
    b.button(*card, "OnGameRestartButtonClicked", kBottom, {370.0f, 160.0f}, {200.0f, 60.0f}, colour::green, sprites::restart(),
             "gameover.again", [&hud] { hud.OnGameRestartButtonClicked(); });

    popup.setActive(false);
    hud.gameOverPopup = &popup;
    // Both components keep the same popup, since either may have to show or hide it; a replacement
    // must be set in both.
    offer.gameOverPopUp = &popup;
}

GameObject& buildIntro(engine::Scene& scene, const HudLinks& links) {
    GameObject& intro = scene.createObject("CameraMovement");
    auto& move = intro.addComponent<IntroCameraMove>();
    move.camera = links.mainCamera;
    move.players = links.players;
    move.runnerHeight = kCharacterHeight * kRunnerScale;
    // Without a camera, or with one that has no PlayerFollowCamera, the move keeps its own default
    // end values.
    if (links.mainCamera)
        if (auto* follow = links.mainCamera->getComponent<PlayerFollowCamera>()) {
            const Varn::CameraSmoothFollowSettings& s = follow->smoothFollowSettings;
            // The move ends on the follow camera's own distance and height, so the view does not
            // jump when following takes over. The look height is a share of the height: 4 with a
            // ratio of 0.5 gives 2. The values are copied now, so later changes to the settings do
            // not reach the intro.
            move.endDistance = s.distance;
            move.endHeight = s.height;
            move.endLookHeight = s.height * s.viewHeightRatio;
        }
    intro.setActive(false);  // the HUD starts it with the scene
    return intro;
}

}  // namespace

// Assembles the pieces in dependency order and returns the pointers other code needs. The objects
// belong to the scene, so the result must not be used after the scene is gone.
Hud buildHud(engine::Scene& scene, const HudLinks& links) {
    Builder b(scene);
    Hud out;
    GameObject& canvas = scene.createObject("HUD");
    canvas.addComponent<ui::Canvas>().sortingOrder = 10;
    // Both components are created before any widget because the builder functions store pointers
    // in them and the button callbacks capture them by reference.
    GamePlayUI& hud = canvas.addComponent<GamePlayUI>();
    SaveMePopUp& offer = canvas.addComponent<SaveMePopUp>();
    canvas.addComponent<PauseKey>().hud = &hud;
    hud.mainCamera = links.mainCamera;
    hud.playersList = links.players;

    buildCountDown(b, canvas, hud);
    buildStartHint(b, canvas, hud);
    out.powerBars = &buildPowerBars(b, canvas);
    out.dailyLetterSlots = buildDailyPanel(b, canvas, hud);
    buildTopBar(b, canvas, hud);
    buildTurnArrow(b, canvas);
    buildGameOverPopup(b, canvas, hud, offer);
    buildRevivePopup(b, canvas, offer);
    buildPausePopup(b, canvas, hud);

    out.cameraMovement = &buildIntro(scene, links);
    hud.cameraMovement = out.cameraMovement;
    // Added after the intro is built, since it needs the IntroCameraMove that buildIntro put on
    // that object.
    auto& skip = canvas.addComponent<IntroSkip>();
    skip.hud = &hud;
    skip.intro = out.cameraMovement->getComponent<IntroCameraMove>();
    out.canvas = &canvas;
    out.gamePlayUI = &hud;
    out.saveMePopUp = &offer;
    return out;
}

}  // namespace content
