#pragma once
// The missions popup: when it starts, each entry shows its mission's stored state (a
// locked collect button, a live one, or the tick).
#include <array>
#include <string>

#include "engine/core/Component.h"

class Mission;

class MissionsPanel : public engine::Component {
public:
    static constexpr int totalMission = 5;
    std::array<Mission*, totalMission> mission{};  // entries in mission order, children of the popup

    void start() override;
    // Shows every entry as its stored state reads now.
    void ShowStates();
};

// The key of mission i's state: "Mission0" ... "Mission4".
std::string missionKey(int i);
