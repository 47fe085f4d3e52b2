#pragma once
// Callbacks a widget calls, in the order they were added. A callback may add or remove
// listeners while they run; the change applies from the next call.
#include <functional>
#include <vector>

namespace engine::ui {

template <class... Args>
class Listeners {
public:
    using Callback = std::function<void(Args...)>;

    void addListener(Callback callback) { callbacks_.push_back(std::move(callback)); }
    void removeAllListeners() { callbacks_.clear(); }
    size_t count() const { return callbacks_.size(); }

    void invoke(Args... args) const {
        const std::vector<Callback> snapshot = callbacks_;
        for (const Callback& c : snapshot) c(args...);
    }

private:
    std::vector<Callback> callbacks_;
};

}  // namespace engine::ui
