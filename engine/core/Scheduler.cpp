/*
 * Runs named delayed calls and coroutines that wait on game time, real time, a frame or a
 * condition. A co_await stores its wait in the routine's promise, resume copies that into the
 * list, and run compares the copy with the clocks. Entries are marked, not erased, while a pass is
 * under way, so indexes hold until compact sweeps the lists at the end of run.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

// The deadline is absolute: wait(0.75) reached at game time 10 wakes at 10.75.
void WaitFor::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.wait = kind;
    p.until = until;
    p.frame = Time::frameCount();
    p.wakeAt = kind == Routine::Wait::RealTime ? Time::realtimeSinceStartup() + seconds : Time::time() + seconds;
}

void Scheduler::invoke(Component* owner, std::string name, float delay, float rate, std::function<void()> call) {
    const double dueAt = Time::time() + static_cast<double>(delay);
    calls_.push_back({owner, std::move(name), dueAt, rate, std::move(call)});
    noteDue(dueAt);
}

void Scheduler::cancel(const Component* owner, const std::string& name) {
    for (auto& c : calls_)
        if (c.owner == owner && c.name == name) drop(c);
}

void Scheduler::cancelAll(const Component* owner) {
    for (auto& c : calls_)
        if (c.owner == owner) drop(c);
}

void Scheduler::drop(Call& c) {
    c.cancelled = true;
    garbage_ = true;
}

bool Scheduler::isInvoking(const Component* owner, const std::string& name) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const Call& c) { return !c.cancelled && c.owner == owner && c.name == name; });
}

// The coroutine frame passes from the Routine to the list, so from here on the scheduler has to
// destroy it.
void Scheduler::start(Component* owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return;
    routines_.push_back({owner, h});
    resume(routines_.size() - 1);
}

void Scheduler::stopRoutines(const Component* owner) {
    for (auto& r : routines_)
        if (r.owner == owner && r.handle) stop(r);
}

void Scheduler::stop(Running& r) {
    if (r.running) {
        r.stopped = true;  // a running coroutine cannot be destroyed; resume ends it
        return;
    }
    r.handle.destroy();
    r.handle = {};
    garbage_ = true;
}

void Scheduler::forget(const Component* owner) {
    cancelAll(owner);
    stopRoutines(owner);
}

bool Scheduler::ready(const Running& r, const Clocks& now) {
    switch (r.wait) {
        case Routine::Wait::GameTime: return now.time >= r.wakeAt - kEpsilon;
        case Routine::Wait::RealTime: return now.realtime >= r.wakeAt - kEpsilon;
        // A routine that began waiting in frame 10 resumes in frame 11 at the earliest, even if
        // run comes later in frame 10.
        case Routine::Wait::NextFrame: return now.frame > r.frame;
        case Routine::Wait::Until: {
            const auto& until = r.handle.promise().until;
            return !until || until();
        }
        case Routine::Wait::None: return true;
    }
    return true;
}

void Scheduler::resume(size_t index) {
    // Index, not reference: the routine may start others and grow the list.
    routines_[index].running = true;
    // A count, not a flag: a routine that starts another resumes it inside its own resume.
    ++walking_;
    routines_[index].handle.resume();
    --walking_;
    // Looked up only now, since the list may have moved during the resume.
    Running& r = routines_[index];
    r.running = false;
    if (r.stopped || r.handle.done()) {
        r.handle.destroy();
        r.handle = {};
        garbage_ = true;
        return;
    }
    const Routine::promise_type& p = r.handle.promise();
    r.wait = p.wait;
    r.wakeAt = p.wakeAt;
    r.frame = p.frame;
}

void Scheduler::runCalls() {
    const double now = Time::time();
    // Frames before the earliest due time skip the walk.
    if (nextDue_ > now + kEpsilon) return;
    // Rebuilt by this walk from the calls still pending; calls added meanwhile lower it through
    // invoke.
    nextDue_ = kNever;
    const size_t count = calls_.size();
    for (size_t i = 0; i < count; ++i) {
        if (calls_[i].cancelled) continue;
        if (calls_[i].dueAt > now + kEpsilon) {
            noteDue(calls_[i].dueAt);
            continue;
        }
        auto call = calls_[i].call;  // the list may reallocate while it runs
        if (calls_[i].rate > 0.0f) {
            // Counted from the due time, not from now, so lateness does not add up: a call due at
            // 1.0 with rate 0.5 that runs at 1.2 is next due at 1.5.
            calls_[i].dueAt += calls_[i].rate;
            noteDue(calls_[i].dueAt);
        } else {
            // Marked before it runs, so inside the call isInvoking no longer counts this entry,
            // and scheduling the same name again adds a fresh one.
            drop(calls_[i]);
        }
        call();
    }
}

void Scheduler::run() {
    ++walking_;
    if (Time::timeScale() > 0.0f) runCalls();
    const Clocks now{Time::time(), Time::realtimeSinceStartup(), Time::frameCount()};
    const size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i)
        if (routines_[i].handle && ready(routines_[i], now)) resume(i);
    --walking_;
    compact();
}

size_t Scheduler::invokeCount() const {
    return std::count_if(calls_.begin(), calls_.end(), [](const Call& c) { return !c.cancelled; });
}

size_t Scheduler::routineCount() const {
    return std::count_if(routines_.begin(), routines_.end(), [](const Running& r) { return r.handle && !r.stopped; });
}

void Scheduler::compact() {
    if (!std::exchange(garbage_, false)) return;
    std::erase_if(calls_, [](const Call& c) { return c.cancelled; });
    std::erase_if(routines_, [](const Running& r) { return !r.handle; });
}

void Scheduler::clear() {
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
    calls_.clear();
    nextDue_ = kNever;
    garbage_ = false;
}

}  // namespace engine
