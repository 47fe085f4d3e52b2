// Fuzz target: the host's messages, the game's only outside input at run time. Any text
// must either read as a host script or be refused with its line number; every message
// of a script goes through the host queue to the game's receiver, against the facade and
// the chest module as the menu builds them. Nothing may crash, a message that breaks the
// rules (unknown object or operation, an argument over 1 KB, a control character) must
// be rejected, and no message may touch the save.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "ads/AdEmpty.h"
#include "ads/AdModuleManager.h"
#include "ads/ChestPanel.h"
#include "ads/HostMessages.h"
#include "content/SessionObjects.h"
#include "content/ads/AdsContent.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Host.h"
#include "engine/platform/ScriptedHost.h"
#include "engine/storage/MemoryStore.h"
#include "engine/storage/Prefs.h"

namespace {

using Orvel::AdModule::AdModuleManager;

constexpr float kFrame = 1.0f / 60;
constexpr size_t kMostSteps = 256;

void check(bool ok) {
    if (!ok) std::abort();
}

bool breaksTheRules(const engine::HostMessage& m) {
    const auto bad = [](const std::string& text) {
        for (const char ch : text) {
            const auto c = static_cast<unsigned char>(ch);
            if (c < 0x20 || c == 0x7f) return true;
        }
        return false;
    };
    if (bad(m.object) || bad(m.operation)) return true;
    // Any text answering a video is taken (cut and cleaned) as a failure answer.
    if (m.object == "AdEmpty" && m.operation == "ReceiveRewardFromAndroid") return false;
    if (m.argument.size() > ads::kLongestArgument || bad(m.argument)) return true;
    if (m.object == "AdEmpty") return m.operation != "ReceiveRewardFromAndroid" && m.operation != "SetAdTagToTrue";
    if (m.object == "AdModuleManager") return m.operation != "SetEnableAD" && m.operation != "HideChestPanel";
    return true;
}

std::string receive(const engine::HostMessage& m) {
    const std::string why = ads::receiveHostMessage(m);
    if (breaksTheRules(m)) check(!why.empty());
    return why;
}

std::map<std::string, std::string> saved() {
    std::map<std::string, std::string> out;
    engine::KeyValueStore& store = engine::prefs();
    for (const std::string& key : store.keys())
        out[key] = store.getString(key, "?") + "/" + std::to_string(store.getInt(key, -1)) + "/" +
                   std::to_string(store.getFloat(key, -1.0f));
    return out;
}

// The menu's advert objects, built once for the whole run.
engine::World& world() {
    static engine::World* w = [] {
        engine::installPrefs(std::make_unique<engine::MemoryStore>());
        auto* made = new engine::World();
        made->registerScene("MainMenu", [](engine::Scene& scene) {
            content::buildSessionObjects(scene);
            content::buildChestModule(scene);
        });
        made->onFrameStart = [] { engine::Host::deliver(); };
        engine::Host::setReceiver(receive);
        std::string error;
        check(engine::Host::openLog("/dev/null", error));  // the log's escaping runs too
        made->loadScene("MainMenu");
        made->frame(kFrame);
        return made;
    }();
    return *w;
}

// What one script may have changed goes back, so inputs do not build on each other.
void putBack() {
    engine::Time::setTimeScale(1.0f);
    if (AdEmpty* ads = AdEmpty::Instance) {
        ads->AdTag = false;
        ads->onReward = nullptr;
    }
    if (AdModuleManager* chest = AdModuleManager::registered()) {
        chest->EnableAD = true;
        chest->stopAllRoutines();
        if (Orvel::AdModule::ChestPanel* panel = chest->currentChestPanel()) panel->ClosePanel();
        chest->ShowChestPanel();  // a panel up, for the hide messages to act on
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    engine::World& w = world();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto steps = engine::ScriptedHost::parse(text, error);
    if (!steps) {
        check(error.rfind("line ", 0) == 0);
        return 0;
    }
    putBack();
    const auto before = saved();
    size_t delivered = 0;
    for (const engine::ScriptedHost::Step& step : *steps) {
        if (++delivered > kMostSteps) break;
        engine::ScriptedHost::post(step);
        if (delivered % 8 == 0) w.frame(kFrame);
    }
    w.frame(kFrame);
    w.frame(0.5f);  // routines a message started (a delayed hide) get their turn
    check(engine::Host::pendingCount() == 0);
    check(saved() == before);
    return 0;
}
