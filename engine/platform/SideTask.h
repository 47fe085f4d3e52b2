#pragma once
// A piece of start-up work run beside the caller's own: on a thread of its own where
// there are threads, at once and inline in the browser, which has none. The caller must
// not touch what the work uses until wait() has returned (the destructor waits too).
#include <functional>
#include <thread>

namespace engine {

class SideTask {
public:
    explicit SideTask(std::function<void()> work);
    ~SideTask() { wait(); }
    SideTask(const SideTask&) = delete;
    SideTask& operator=(const SideTask&) = delete;

    void wait();

private:
    std::thread thread_;
};

}  // namespace engine
