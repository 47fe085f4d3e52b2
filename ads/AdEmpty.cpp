/*
 * Takes a rewarded video from request to answer and passes the other advert calls on. The panel
 * methods store onReward and lead to ADShowReward(), which either answers by itself at once or
 * starts the count in answerWaited_. The host's answer and the time-out in update() both go to
 * endVideo(), the one place that pays the reward, sets the time scale back to 1 and runs the
 * callbacks. Because an answer can come inside the request, onReward and the frozen time scale
 * have to be set before it. The dialogs are looked up on first use, wired once and cached.
 */
#include "ads/AdEmpty.h"

#include <algorithm>

#include "ads/AdvertisingSystem.h"
#include "ads/Descendant.h"
#include "engine/core/GameObject.h"
#include "engine/core/Links.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/platform/Host.h"
#include "engine/platform/Platform.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

bool AdEmpty::keepDebugLog = false;
AdEmpty::platformName AdEmpty::platform = AdEmpty::platformName::VIVO;

namespace {

void setShown(engine::GameObject* object, bool shown) {
    if (object) object->setActive(shown);
}

// Does nothing when the child or its Button is missing. Each call adds one more listener, so it
// must run once per dialog.
void onClick(engine::GameObject& dialog, const char* child, std::function<void()> call) {
    engine::GameObject* o = ads::descendant(dialog, child);
    if (!o) return;
    if (auto* button = o->getComponent<engine::ui::Button>()) button->onClick.addListener(std::move(call));
}

}  // namespace

// ---- end-of-video callbacks ----

void RewardVideoEnd::add(engine::Component& owner, std::function<void()> action) {
    actions_.push_back({engine::Ref<engine::Component>(&owner), &owner, std::move(action)});
}

void RewardVideoEnd::remove(const engine::Component& owner) {
    // Compares the stored raw address, so an owner that registered several actions loses all of
    // them in one call.
    std::erase_if(actions_, [&](const Entry& e) { return e.key == &owner; });
}

void RewardVideoEnd::invoke() {
    std::erase_if(actions_, [](const Entry& e) { return !e.owner; });
    // An action may register or remove others; they count from the next answer.
    const std::vector<Entry> snapshot = actions_;
    // The owner is tested again for each entry because an earlier action in this loop may have
    // destroyed it after the clean-up above.
    for (const Entry& e : snapshot)
        if (e.owner) e.action();
}

// ---- lifecycle ----

void AdEmpty::resetStatics() {
    Singleton::resetStatics();
    keepDebugLog = false;
    platform = platformName::VIVO;
}

void AdEmpty::awake() {
    engine::log::debug("awake()...");
    if (deleteStowbox) engine::prefs().deleteAll();
    if (!claim(engine::Duplicate::DestroysItself, engine::Lifetime::Session)) {
        engine::log::debug("销毁自身");
        return;
    }
    engine::log::debug("赋值自身instance");
    const std::optional<std::string> name = engine::Host::platformName();
    // An empty optional equals none of these strings, so without a name from the host, or with an
    // unknown one, platform keeps the value it had.
    if (name == "MI") platform = platformName::MI;
    else if (name == "VIVO") platform = platformName::VIVO;
    else if (name == "OPPO") platform = platformName::OPPO;
}

void AdEmpty::start() {
    // Done in start() rather than awake(), so the messages of awake() come before the log is
    // switched off.
    if (!keepDebugLog) engine::log::setEnabled(false);
}

void AdEmpty::update() {
    if (!answerWaited_) return;
    // Frame time, not the wall clock: a stall or a whole background period between two
    // frames adds at most one capped frame.
    if (engine::Host::inFront()) *answerWaited_ += engine::Time::unscaledDeltaTime();
    // The count starts at 0.0 in ADShowReward(), so at 60 frames per second in front this is
    // reached after about 3600 frames.
    if (*answerWaited_ >= kAnswerSeconds) {
        engine::log::error("no answer from the host to the rewarded video: taken as failed");
        // kNoAnswer is not "Reward", so the pending action is dropped unpaid, while the time scale
        // and the callbacks are handled as for a real answer.
        endVideo(kNoAnswer);
        timedOut_ = true;
    }
}

// ---- advert requests ----

void AdEmpty::ADShowKaiPing() { AdvertisingSystem::ADShowKaiPing(); }
void AdEmpty::ADShowBanner() { AdvertisingSystem::ADShowBanner(); }
void AdEmpty::ADShowNative(bool /*apply*/) { AdvertisingSystem::ADShowNative(); }
void AdEmpty::ADShowNative_IntervalTime() { AdvertisingSystem::ADShowNative_IntervalTime(); }
void AdEmpty::ADShowNative_IntervalNumber() { AdvertisingSystem::ADShowNative_IntervalNumber(); }

// Btn_NoLoop() comes through here too, so on OPPO declining the loop dialog also leads to a native
// advert.
void AdEmpty::ADShowChaPing() {
    if (platform == platformName::OPPO) {
        AdvertisingSystem::ADShowNative();
        engine::log::debug("OPPO平台插屏自动转化为原生");
        return;
    }
    AdvertisingSystem::ADShowChaPing();
}

void AdEmpty::ADShowQuit() { AdvertisingSystem::ADShowQuit(); }
void AdEmpty::ADShowMoreExciting() { AdvertisingSystem::ADShowMoreExciting(); }
void AdEmpty::ADShowMobileType() { AdvertisingSystem::ADShowMobileType(); }
void AdEmpty::YinSiZhengCe() { AdvertisingSystem::YinSiZhengCe(); }

void AdEmpty::CloseAD() {
    engine::log::debug("关闭广告");
    AdvertisingSystem::CloseAD();
}

void AdEmpty::OpenAD() {
    engine::log::debug("打开广告");
    AdvertisingSystem::OpenAD();
}

void AdEmpty::SignoutOnlyAccount() { engine::Host::call("SignOutOnlyAccount"); }

void AdEmpty::Btn_DisableShowBanner() {
    engine::log::debug("DisableShowBanner");
    engine::Host::call("DisableShowBanner");
}

void AdEmpty::Btn_EnableShowBanner() {
    engine::log::debug("EnableShowBanner");
    engine::Host::call("EnableShowBanner");
}

void AdEmpty::Btn_CloseNativeAd() {
    engine::log::debug("CloseNativeAd");
    engine::Host::call("DestroyNativeAd");
}

void AdEmpty::ADShowKaiPing_Static() { AdvertisingSystem::ADShowKaiPing(); }
void AdEmpty::ADShowBanner_Static() { AdvertisingSystem::ADShowBanner(); }
void AdEmpty::ADShowNative_Static() { AdvertisingSystem::ADShowNative(); }
void AdEmpty::ADShowNative_IntervalTime_Static() { AdvertisingSystem::ADShowNative_IntervalTime(); }
void AdEmpty::ADShowNative_IntervalNumber_Static() { AdvertisingSystem::ADShowNative_IntervalNumber(); }
void AdEmpty::ADShowChaPing_Static() { AdvertisingSystem::ADShowChaPing(); }
void AdEmpty::ADShowQuit_Static() { AdvertisingSystem::ADShowQuit(); }
void AdEmpty::ADShowMoreExciting_Static() { AdvertisingSystem::ADShowMoreExciting(); }
void AdEmpty::ADShowMobileType_Static() { AdvertisingSystem::ADShowMobileType(); }
void AdEmpty::YinSiZhengCe_Static() { AdvertisingSystem::YinSiZhengCe(); }

// ---- rewarded videos ----

void AdEmpty::ADShowReward(const std::string& award) {
    timedOut_ = false;
    if (AdTag) {
        AdvertisingSystem::ADShowReward(award);
        // Zero, as opposed to empty, marks a video in flight: it starts the count in update() and
        // lets ReceiveRewardFromAndroid() accept an answer.
        answerWaited_ = 0.0;
        return;
    }
    // Adverts not live: answered at once with the award itself, so only "Reward" pays.
    engine::log::debug("ADShowReward:" + award);
    endVideo(award);
}

void AdEmpty::ReceiveRewardFromAndroid(const std::string& rewardIndex) {
    // Nobody asked: a stray or late answer must not unfreeze or pay anything.
    if (!answerWaited_) {
        engine::log::debug("answer with no video in flight: ignored");
        return;
    }
    endVideo(rewardIndex);
}

bool AdEmpty::promptOrVideoUp() {
    engine::GameObject* dialog = RewardDialog();
    return waitingForAnswer() || (dialog && dialog->activeInHierarchy());
}

void AdEmpty::endVideo(const std::string& rewardIndex) {
    // Cleared before any action runs, so an action that requests the next video starts a fresh
    // count that this answer does not erase.
    answerWaited_.reset();
    // Every answer ends the request it belongs to: a failed or later video pays nothing of it.
    AdEmpty* registered = engine::mayLack(Instance);  // with none registered, this one ends its own
    AdEmpty& facade = registered ? *registered : *this;
    std::function<void()> pending = std::move(facade.onReward);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly. Doing this
    // before the call keeps an onReward that the action itself may set.
    facade.onReward = nullptr;
    // "Reward" pays; "reward", "Reward fail" and kNoAnswer pay nothing. An empty pending action is
    // skipped, since calling it would throw.
    if (rewardIndex.find("fail") == std::string::npos && rewardIndex == "Reward" && pending) pending();
    // Set after the reward and before the callbacks, so the callbacks start with time scale 1. It
    // is a fixed 1, not the scale from before the video.
    engine::Time::setTimeScale(1.0f);
    engine::log::debug("激励视频播放结束回调");
    RewardVideoEndCallback.invoke();
}

void AdEmpty::requestVideo() {
    // Must come before the request: with AdTag false ADShowReward() reaches endVideo() within the
    // call, and freezing afterwards would leave the game at time scale 0.
    engine::Time::setTimeScale(0.0f);
    Instance->ADShowReward("Reward");
}

void AdEmpty::ShowRewardPanel(const std::string& dialog, std::function<void()> action) {
    if (!engine::linked(Instance)) return;
    // No prompt without a dialog key, nor outside the editor while adverts are not live; in that
    // second case the action is paid before this method returns. In the editor a non-empty key
    // brings up the prompt even with AdTag false.
    if (dialog.empty() || (!AdTag && !engine::Platform::isEditor())) {
        Instance->onReward = std::move(action);
        requestVideo();
        return;
    }
    if (engine::ui::Text* text = DialogText()) text->say(dialog);
    setShown(RewardDialog(), true);
    // Kept until Btn_Yes() requests the video or Btn_No() drops it. A second prompt before then
    // replaces the first one's action.
    Instance->onReward = std::move(action);
}

void AdEmpty::ShowRewardPanel(const std::string& dialog) {
    if (!engine::linked(Instance)) return;
    // An action that does nothing replaces whatever an earlier prompt left, so this video cannot
    // pay it.
    Instance->onReward = [] {};
    if (engine::ui::Text* text = DialogText()) text->say(dialog);
    setShown(RewardDialog(), true);
    Instance->ADShowReward("Reward");
}

void AdEmpty::Btn_Yes() {
    if (!engine::linked(Instance)) return;
    setShown(RewardDialog(), false);
    requestVideo();
}

void AdEmpty::Btn_No() {
    setShown(RewardDialog(), false);
    // Declined: the prompt's reward must not be paid by some later video.
    if (AdEmpty* facade = engine::linked(Instance)) facade->onReward = nullptr;
}

void AdEmpty::ShowLoopDialog() {
    if (!engine::linked(Instance) || !engine::World::exists()) return;
    if (engine::World::current().activeScene().name() == "MainMenu") return;  // the first scene
    Instance->ADShowNative(true);
    setShown(LoopDialog(), true);
}

void AdEmpty::Btn_YesLoop() {
    if (!engine::linked(Instance)) return;
    // Frozen before the request for the same reason as in requestVideo().
    engine::Time::setTimeScale(0.0f);
    setShown(LoopDialog(), false);
    Instance->onReward = [] {};
    Instance->ADShowReward("Reward");
}

void AdEmpty::Btn_NoLoop() {
    setShown(LoopDialog(), false);
    if (AdEmpty* facade = engine::linked(Instance)) facade->ADShowChaPing();
}

void AdEmpty::Loading(engine::GameObject* panel) {
    if (!panel) return;
    startRoutine(showFor(engine::Ref<engine::GameObject>(panel)));
}

engine::Routine AdEmpty::showFor(engine::Ref<engine::GameObject> panel) {
    panel->setActive(true);
    // Real time, so the panel also goes away while a video holds the time scale at 0.
    co_await engine::waitRealtime(4.0);
    // The panel may have been destroyed during the wait; the Ref then gives null.
    if (engine::GameObject* shown = panel.get()) shown->setActive(false);
}

// ---- dialogs ----

engine::GameObject* AdEmpty::findDialog(const char* path, engine::Ref<engine::GameObject>& cache, bool loop) {
    // A cached dialog returns before the wiring below; otherwise each lookup would add listeners
    // and one click would run its handler several times. If the dialog is destroyed, the Ref
    // empties and the next call finds and wires the new one.
    if (cache) return cache.get();
    if (!engine::linked(Instance)) return nullptr;
    engine::Transform* found = engine::linked(Instance->transform().find(path), path);
    if (!found) return nullptr;
    engine::GameObject& dialog = found->gameObject();
    cache.set(&dialog);
    AdEmpty* facade = Instance;
    engine::Ref<AdEmpty> self(facade);
    // Wraps a member function as a click action that does nothing once the facade is gone.
    auto on = [self](void (AdEmpty::*handler)()) {
        return [self, handler] {
            if (self) (self.get()->*handler)();
        };
    };
    onClick(dialog, "Button_No", on(loop ? &AdEmpty::Btn_NoLoop : &AdEmpty::Btn_No));
    onClick(dialog, "Button_Yes", on(loop ? &AdEmpty::Btn_YesLoop : &AdEmpty::Btn_Yes));
    return &dialog;
}

engine::GameObject* AdEmpty::RewardDialog() { return findDialog("CustomCanvas/Panel/RewardDialog", rewardDialog, false); }
engine::GameObject* AdEmpty::LoopDialog() { return findDialog("CustomCanvas/Panel/LoopDialog", loopDialog, true); }

engine::ui::Text* AdEmpty::DialogText() {
    engine::GameObject* dialog = RewardDialog();
    engine::GameObject* text = dialog ? ads::descendant(*dialog, "Text_Dialog") : nullptr;
    return text ? text->getComponent<engine::ui::Text>() : nullptr;
}

engine::GameObject* AdEmpty::m_Canvas() {
    if (canvas) return canvas.get();
    if (!engine::linked(Instance)) return nullptr;
    // Its own canvas, else the scene's.
    engine::Transform* t = engine::mayLack(Instance->transform().find("CustomCanvas"));
    engine::GameObject* found =
        t ? &t->gameObject() : engine::linked(engine::World::current().findWithTag("CustomCanvas"), "CustomCanvas");
    // A failed search stores null, so the next call searches again.
    canvas.set(found);
    return found;
}
