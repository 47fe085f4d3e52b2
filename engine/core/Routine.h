#pragma once
// Timed routines as C++20 coroutines, so a sequence of steps with waits reads as code:
//
//     Routine countDown() {
//         co_await wait(0.75f);     // game time: stands still while the time scale is 0
//         co_await waitRealtime(4); // real time
//         co_await nextFrame();
//     }
//
// A routine is started by Component::startRoutine, runs at once up to its first wait and
// is resumed by the scheduler after the frame's updates. Write routines as member or free
// functions: a lambda coroutine keeps its captures in the lambda, which is gone by then.
#include <exception>
#include <functional>
#include <utility>

#include "engine/core/Coroutine.h"
#include "engine/core/Pool.h"

namespace engine {

struct Routine {
    enum class Wait { None, GameTime, RealTime, NextFrame, Until };

    struct promise_type {
        Wait wait = Wait::None;
        double wakeAt = 0.0;
        int frame = 0;
        std::function<bool()> until;
        ENGINE_POOLED_NEW  // the routine's frame

        Routine get_return_object() { return Routine{Handle::from_promise(*this)}; }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = co::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& o) noexcept : handle(std::exchange(o.handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle = std::exchange(o.handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    void reset() {
        if (handle) handle.destroy();
        handle = {};
    }
    Handle release() { return std::exchange(handle, {}); }

    Handle handle{};
};

// Awaitable that records what the routine waits for; the scheduler checks it each frame.
struct WaitFor {
    Routine::Wait kind;
    double seconds = 0.0;
    std::function<bool()> until{};

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

inline WaitFor wait(double seconds) { return {Routine::Wait::GameTime, seconds}; }
inline WaitFor waitRealtime(double seconds) { return {Routine::Wait::RealTime, seconds}; }
inline WaitFor nextFrame() { return {Routine::Wait::NextFrame}; }
inline WaitFor waitUntil(std::function<bool()> condition) {
    return {Routine::Wait::Until, 0.0, std::move(condition)};
}

}  // namespace engine
