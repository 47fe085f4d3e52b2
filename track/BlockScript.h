#pragma once
// An obstacle block: what stands in each slot of the left, center and right lanes. Slot
// i of a lane begins initialTrainGap + trainLength * i ahead (+z) of the block, at the
// lane's offset. Half the blocks swap their left and right descriptions at set-up.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "track/ItemType.h"

class BlockScript : public engine::Component {
public:
    std::vector<ItemType> leftLaneItem;    // nearest slot first
    std::vector<ItemType> centerLaneItem;
    std::vector<ItemType> rightLaneItem;
    float initialTrainGap = 20;            // from the block's origin to slot 0
    float trainLength = 20;                // length of one slot

    void start() override;

    // World position where slot `slot` of lane `lane` (0 left, 1 center, 2 right) begins.
    engine::Vec3 slotStart(int lane, int slot) const;
};
