#pragma once
// A component that writes each hook it receives to a shared log as "name.hook" and runs
// an optional action on that hook, so a test can act from inside the frame.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace coretest {

using Log = std::vector<std::string>;

// The log as one line, then cleared: "a.awake a.onEnable".
inline std::string take(Log& log) {
    std::string out;
    for (const auto& e : log) out += (out.empty() ? "" : " ") + e;
    log.clear();
    return out;
}

class Probe : public engine::Component {
public:
    Probe(Log& log, std::string name, bool frameHooks = true)
        : log_(log), name_(std::move(name)), frameHooks_(frameHooks) {}

    // Hook name -> action run after the hook is logged.
    std::map<std::string, std::function<void()>> on;
    bool logFixed = true;

    void awake() override { hit("awake"); }
    void onEnable() override { hit("onEnable"); }
    void start() override { hit("start"); }
    void fixedUpdate() override { hit("fixedUpdate", frameHooks_ && logFixed); }
    void update() override { hit("update", frameHooks_); }
    void lateUpdate() override { hit("lateUpdate", frameHooks_); }
    void onDisable() override { hit("onDisable"); }
    void onDestroy() override { hit("onDestroy"); }

private:
    void hit(const std::string& hook, bool record = true) {
        if (record) log_.push_back(name_ + "." + hook);
        if (auto it = on.find(hook); it != on.end()) it->second();
    }

    Log& log_;
    std::string name_;
    bool frameHooks_;
};

// A plain component with a value, to find and to hold data.
struct Marker : engine::Component {
    int value = 0;
};

// An object holding one probe of the same name.
inline Probe& addProbe(engine::World& world, Log& log, const std::string& name, engine::GameObject* parent = nullptr,
                       bool frameHooks = true) {
    return world.createObject(name, parent).addComponent<Probe>(log, name, frameHooks);
}

constexpr float kFrame = 1.0f / 60;

inline void frames(engine::World& world, int n, float seconds = kFrame) {
    for (int i = 0; i < n; ++i) world.frame(seconds);
}

}  // namespace coretest
