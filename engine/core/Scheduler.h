#pragma once
// Delayed calls by name and timed routines, each owned by a component and gone with it.
// Both run on game time after the frame's updates; the list may grow or shrink while it
// is walked (a call that schedules or cancels another is safe).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Component;

class Scheduler {
public:
    void invoke(Component* owner, std::string name, float delay, float rate, std::function<void()> call);
    void cancel(const Component* owner, const std::string& name);
    void cancelAll(const Component* owner);
    bool isInvoking(const Component* owner, const std::string& name) const;

    void start(Component* owner, Routine routine);
    void stopRoutines(const Component* owner);

    // Forgets everything a component owns (it is being destroyed).
    void forget(const Component* owner);
    // Runs due delayed calls, then resumes routines whose wait is over.
    void run();
    void clear();

    size_t invokeCount() const { return calls_.size(); }
    size_t routineCount() const { return routines_.size(); }

private:
    struct Call {
        Component* owner;
        std::string name;
        double dueAt;
        float rate;  // <= 0: once
        std::function<void()> call;
        bool cancelled = false;
    };
    struct Running {
        Component* owner;
        Routine::Handle handle;
    };

    static bool ready(const Routine::promise_type& p);
    void resume(size_t index);
    void compact();

    std::vector<Call> calls_;
    std::vector<Running> routines_;
    int walking_ = 0;
};

}  // namespace engine
