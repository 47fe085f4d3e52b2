/*
 * Adds the two progression managers to the scene, giving the daily one its words, letter images
 * and panel, while the objective one is created with nothing set.
 */
#include "content/progression/RunProgression.h"

#include "content/progression/DailyWords.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "progression/_DailyChallengeManager.h"
#include "progression/_ObjectiveManager.h"

namespace content {

void buildRunProgression(engine::Scene& scene, const std::vector<engine::ui::Image*>& letterSlots,
                         engine::GameObject* lettersPanel) {
    auto& daily = scene.createObject("DailyChallengeManager").addComponent<_DailyChallengeManager>();
    daily._AllWords = dailyWords();
    // Raw pointers to existing objects; nothing here creates or frees them.
    daily.DailyChallengeText_Image = letterSlots;
    daily.dailyChallengePanel = lettersPanel;
    scene.createObject("ObjectiveManager").addComponent<_ObjectiveManager>();
}

}  // namespace content
