#include "content/menu/ProgressionMenu.h"

#include "content/UiBuilder.h"
#include "content/menu/DailyChallengesPopup.h"
#include "content/menu/MissionsPopup.h"
#include "engine/ui/Canvas.h"
#include "ads/AdEmpty.h"
#include "progression/DailyChallengesPopup.h"
#include "progression/MenuSeam.h"

namespace content {

void buildProgressionMenu(Builder& b, GameObject& canvas, ui::Text* coinsText) {
    GameObject& popups = b.scene().createObject("ProgressionPopups");
    popups.addComponent<ui::Canvas>().sortingOrder = 5;
    const MissionsPopups missions = buildMissionsPopups(b, popups);
    const DailyPopupParts daily = buildDailyChallengesPopup(b, popups);
    GameObject& missionBtn = b.button(canvas, "OnMissionButtonClicked", kBottom, {460.0f, 150.0f}, {-250.0f, 400.0f},
                                      colour::blue, sprites::star(), "MISSIONS", [popup = missions.missionPannel] {
                                          menu_seam::openPopup(*popup);
                                          if (AdEmpty::Instance) AdEmpty::Instance->ADShowNative(true);
                                      });
    GameObject& dailyBtn = b.button(canvas, "OnDailyChallengesButtonClicked", kBottom, {460.0f, 150.0f},
                                    {250.0f, 400.0f}, colour::orange, sprites::coin(), "DAILY WORD",
                                    [popup = daily.popup] { popup->OnDailyChallengesButtonClicked(); });
    menu_seam::link({coinsText, &missionBtn, nullptr, &dailyBtn});
}

}  // namespace content
