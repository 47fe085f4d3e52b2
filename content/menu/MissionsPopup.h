#pragma once
// The missions popup (five fixed missions with their rewards and collect buttons, and a
// button that opens the objective ladder) and the ladder's own popup, built on a menu
// canvas. Both start hidden.
namespace engine {
class GameObject;
}
class MissionsPanel;
class _ObjectiveManager;

namespace content {

class Builder;

struct MissionsPopups {
    engine::GameObject* missionPannel = nullptr;
    MissionsPanel* panel = nullptr;
    engine::GameObject* ObjectivePanel = nullptr;
    _ObjectiveManager* ladder = nullptr;
};

MissionsPopups buildMissionsPopups(Builder& b, engine::GameObject& canvas);

}  // namespace content
