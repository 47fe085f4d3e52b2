/*
 * Keeps the list of reset functions that resetAll() runs, created on first use because static
 * initialisers add to it.
 */
#include "engine/core/Singleton.h"

#include <vector>

namespace engine::singletons {
namespace {
std::vector<void (*)()>& resets() {
    static std::vector<void (*)()> all;
    return all;
}
}  // namespace

void addReset(void (*reset)()) { resets().push_back(reset); }

void resetAll() {
    for (void (*reset)() : resets()) reset();
}

}  // namespace engine::singletons
