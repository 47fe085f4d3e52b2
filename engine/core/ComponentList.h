#pragma once
// Components in creation order, as one of the world's lists. Removing one leaves a hole,
// so a walk in progress keeps its indices; holes are closed between walks, once they
// make up half the list, so each removal costs a constant on average.
#include <cstddef>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class ComponentList {
public:
    // which: the component's slot that records its index in this list.
    explicit ComponentList(size_t which) : which_(which) {}

    void add(Component& c);
    void remove(Component& c);
    // Closes the holes when they are half the list or more. Never during a walk.
    void compactIfSparse();

    // Entries, holes (null) included.
    size_t size() const { return items_.size(); }
    Component* operator[](size_t i) const { return items_[i]; }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<Component*> items_;
    size_t holes_ = 0;
    size_t which_;
};

}  // namespace engine
