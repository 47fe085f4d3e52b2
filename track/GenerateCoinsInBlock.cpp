/*
 * Copies the lanes of the BlockScript on the same object, then walks them slot by slot and fills
 * the coin-friendly ones from the shared coin pool. Positions come from BlockScript::slotStart, so
 * the block must have swapped its lanes first.
 */
#include "track/GenerateCoinsInBlock.h"

#include "engine/core/GameObject.h"
#include "engine/core/Links.h"
#include "engine/core/Random.h"
#include "runner/PlayerConstants.h"
#include "track/BlockScript.h"
#include "track/ObjectPooling.h"
#include "track/ObjectPoolingManager.h"

namespace {

constexpr float kRowHeight = 3.0f;
constexpr float kRowStartInSlot = 3.0f;

bool takesCoins(ItemType item) { return item == ItemType::None || item == ItemType::Barigade; }

}  // namespace

// Runs after the block's own set-up (it is added after the BlockScript), so rows follow
// the exchanged lanes.
void GenerateCoinsInBlock::start() {
    myBlockScript = gameObject().getComponent<BlockScript>();
    if (!myBlockScript) return;
    leftLaneItem = myBlockScript->leftLaneItem;
    centerLaneItem = myBlockScript->centerLaneItem;
    rightLaneItem = myBlockScript->rightLaneItem;
    // The left lane's length sets how many slots are walked; the size check covers center or right
    // lists that are shorter.
    for (size_t slot = 0; slot < leftLaneItem.size(); ++slot)
        for (int lane = 0; lane < 3; ++lane)
            if (slot < Lane(lane).size() && takesCoins(Lane(lane)[slot])) LayRow(lane, static_cast<int>(slot));
}

const std::vector<ItemType>& GenerateCoinsInBlock::Lane(int lane) const {
    if (lane == 0) return leftLaneItem;
    return lane == 1 ? centerLaneItem : rightLaneItem;
}

// Rows lie in the block's own lanes: at its x and height plus the lane's offset.
void GenerateCoinsInBlock::LayRow(int lane, int slot) {
    if (engine::random::value() < 0.5f) return;
    const PlayerConstants* tuning = engine::linked(PlayerConstants::instance);
    ObjectPooling* pool = engine::linked(ObjectPoolingManager::instance) ? ObjectPoolingManager::instance->coinPool : nullptr;
    if (!tuning || !pool) return;
    // In a default block, slot 1 starts its row 20 + 20 + 3 = 43 ahead of the block.
    const engine::Vec3 start = myBlockScript->slotStart(lane, slot) + engine::Vec3(0.0f, kRowHeight, kRowStartInSlot);
    for (int k = 0; k < noOfCoinInOneRow; ++k) {
        // GetObject hands out the first hidden object, so each coin must be shown before the next
        // request, or the same coin would come back.
        engine::GameObject& coin = pool->GetObject();
        coin.transform().setPosition(start + engine::Vec3(0.0f, 0.0f, tuning->gapBetweenCoins * static_cast<float>(k)));
        coin.setActive(true);
    }
}
