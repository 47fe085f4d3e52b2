/*
 * Turns a host message into a call on one of two game components, or into the reason why not. A
 * message passes the shape check, then an exact match of object name, live component and
 * operation; the first failure returns before the game is touched. The component is looked up
 * afresh for each message, so no pointer outlives a scene change here.
 */
#include "ads/HostMessages.h"

#include "ads/AdEmpty.h"
#include "ads/AdModuleManager.h"
#include "engine/core/GameObject.h"

namespace ads {
namespace {

using Orvel::AdModule::AdModuleManager;

bool hasControlCharacter(const std::string& text) {
    for (const char ch : text) {
        // Where char is signed, a UTF-8 byte such as 0xE5 would be negative and fall below 0x20;
        // the cast lets Chinese text pass. Tabs and line breaks are still refused.
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7f) return true;
    }
    return false;
}

std::string checkShape(const engine::HostMessage& m) {
    // Counts bytes, not characters: 1024 pass, 1025 do not. Checking lengths first also bounds the
    // scan below.
    if (m.argument.size() > kLongestArgument)
        return "argument of " + std::to_string(m.argument.size()) + " bytes (at most " +
               std::to_string(kLongestArgument) + ")";
    if (m.object.size() > kLongestArgument || m.operation.size() > kLongestArgument) return "name over 1024 bytes";
    if (hasControlCharacter(m.object) || hasControlCharacter(m.operation) || hasControlCharacter(m.argument))
        return "control character in the message";
    return {};
}

// The live component whose object carries the addressed name, or null.
template <class T>
T* addressed(T* component, const std::string& object) {
    return component && component->gameObject().name() == object ? component : nullptr;
}

std::string toFacade(AdEmpty& facade, const engine::HostMessage& m) {
    if (m.operation == "ReceiveRewardFromAndroid") {
        facade.ReceiveRewardFromAndroid(m.argument);
        return {};
    }
    // An argument sent with this operation is ignored.
    if (m.operation == "SetAdTagToTrue") {
        facade.SetAdTagToTrue();
        return {};
    }
    return "no such operation";
}

std::string toChestModule(AdModuleManager& module, const engine::HostMessage& m) {
    if (m.operation == "SetEnableAD") {
        module.SetEnableAD(m.argument);
        return {};
    }
    if (m.operation == "HideChestPanel") {
        module.HideChestPanel(m.argument);
        return {};
    }
    return "no such operation";
}

}  // namespace

std::string receiveHostMessage(const engine::HostMessage& m) {
    if (std::string bad = checkShape(m); !bad.empty()) return bad;
    if (m.object == kFacadeObject) {
        AdEmpty* facade = addressed(AdEmpty::Instance, m.object);
        return facade ? toFacade(*facade, m) : "no such object in the game";
    }
    if (m.object == kChestObject) {
        AdModuleManager* module = addressed(AdModuleManager::registered(), m.object);
        return module ? toChestModule(*module, m) : "no such object in the game";
    }
    return "no such object in the game";
}

// The app calls this after installing the host and before posting its own SetAdTagToTrue.
void listenToHost() { engine::Host::setReceiver(receiveHostMessage); }

}  // namespace ads
