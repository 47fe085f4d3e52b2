/*
 * Without threads the constructor runs the work itself and thread_ stays empty, so wait() returns
 * at once.
 */
#include "engine/platform/SideTask.h"

#include "engine/platform/Browser.h"

namespace engine {

SideTask::SideTask(std::function<void()> work) {
    if (browser::kHasThreads)
        thread_ = std::thread(std::move(work));
    else
        work();
}

void SideTask::wait() {
    if (thread_.joinable()) thread_.join();
}

}  // namespace engine
