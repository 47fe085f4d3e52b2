#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

void WaitFor::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.wait = kind;
    p.until = until;
    p.frame = Time::frameCount();
    p.wakeAt = kind == Routine::Wait::RealTime ? Time::realtimeSinceStartup() + seconds : Time::time() + seconds;
}

void Scheduler::invoke(Component* owner, std::string name, float delay, float rate, std::function<void()> call) {
    calls_.push_back({owner, std::move(name), Time::time() + static_cast<double>(delay), rate, std::move(call)});
}

void Scheduler::cancel(const Component* owner, const std::string& name) {
    for (auto& c : calls_)
        if (c.owner == owner && c.name == name) c.cancelled = true;
    if (!walking_) compact();
}

void Scheduler::cancelAll(const Component* owner) {
    for (auto& c : calls_)
        if (c.owner == owner) c.cancelled = true;
    if (!walking_) compact();
}

bool Scheduler::isInvoking(const Component* owner, const std::string& name) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const Call& c) { return !c.cancelled && c.owner == owner && c.name == name; });
}

void Scheduler::start(Component* owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return;
    routines_.push_back({owner, h});
    resume(routines_.size() - 1);  // run at once up to the first wait
    if (!walking_) compact();
}

void Scheduler::stopRoutines(const Component* owner) {
    for (auto& r : routines_)
        if (r.owner == owner && r.handle) {
            r.handle.destroy();
            r.handle = {};
        }
    if (!walking_) compact();
}

void Scheduler::forget(const Component* owner) {
    cancelAll(owner);
    stopRoutines(owner);
}

bool Scheduler::ready(const Routine::promise_type& p) {
    switch (p.wait) {
        case Routine::Wait::GameTime: return Time::time() >= p.wakeAt;
        case Routine::Wait::RealTime: return Time::realtimeSinceStartup() >= p.wakeAt;
        case Routine::Wait::NextFrame: return Time::frameCount() > p.frame;
        case Routine::Wait::Until: return !p.until || p.until();
        case Routine::Wait::None: return true;
    }
    return true;
}

void Scheduler::resume(size_t index) {
    Routine::Handle h = routines_[index].handle;
    ++walking_;
    h.resume();
    --walking_;
    // The routine may have been stopped from inside itself; only finish what is still ours.
    if (routines_[index].handle == h && h.done()) {
        h.destroy();
        routines_[index].handle = {};
    }
}

void Scheduler::run() {
    ++walking_;
    const double now = Time::time();
    const size_t callCount = calls_.size();
    for (size_t i = 0; i < callCount; ++i) {
        if (calls_[i].cancelled || calls_[i].dueAt > now) continue;
        auto call = calls_[i].call;  // the list may reallocate while it runs
        if (calls_[i].rate > 0.0f)
            calls_[i].dueAt += calls_[i].rate;
        else
            calls_[i].cancelled = true;
        call();
    }
    const size_t routineCount = routines_.size();
    for (size_t i = 0; i < routineCount; ++i) {
        if (routines_[i].handle && ready(routines_[i].handle.promise())) resume(i);
    }
    --walking_;
    compact();
}

void Scheduler::compact() {
    std::erase_if(calls_, [](const Call& c) { return c.cancelled; });
    std::erase_if(routines_, [](const Running& r) { return !r.handle; });
}

void Scheduler::clear() {
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
    calls_.clear();
}

}  // namespace engine
