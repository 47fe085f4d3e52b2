#pragma once
// Lays rows of pooled coins in the slots of a block that no train fills: each free or
// barricaded slot gets a row with even chance, when the block first runs.
#include <vector>

#include "engine/core/Component.h"
#include "track/ItemType.h"

class BlockScript;

class GenerateCoinsInBlock : public engine::Component {
public:
    BlockScript* myBlockScript = nullptr;
    std::vector<ItemType> leftLaneItem;    // the block's lanes as taken at set-up
    std::vector<ItemType> centerLaneItem;
    std::vector<ItemType> rightLaneItem;
    int noOfCoinInOneRow = 3;

    void start() override;

private:
    const std::vector<ItemType>& Lane(int lane) const;
    void LayRow(int lane, int slot);
};
