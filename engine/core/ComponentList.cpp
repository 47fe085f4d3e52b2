/*
 * Adds, removes and compacts entries while keeping each component's recorded slot equal to its
 * index.
 */
#include "engine/core/ComponentList.h"

#include <algorithm>

namespace engine {

void ComponentList::add(Component& c) {
    c.slots_[which_] = items_.size();
    items_.push_back(&c);
}

void ComponentList::remove(Component& c) {
    const size_t slot = c.slots_[which_];
    // Covers components that were never added or are already removed; kNoSlot exceeds any size.
    if (slot >= items_.size() || items_[slot] != &c) return;
    items_[slot] = nullptr;
    c.slots_[which_] = Component::kNoSlot;
    ++holes_;
}

void ComponentList::compactIfSparse() {
    if (holes_ == 0 || holes_ * 2 < items_.size()) return;
    std::erase(items_, nullptr);
    // Erasing shifts entries down, so every slot is rewritten.
    for (size_t i = 0; i < items_.size(); ++i) items_[i]->slots_[which_] = i;
    holes_ = 0;
}

}  // namespace engine
