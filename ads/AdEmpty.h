#pragma once
// The game's one entry point for adverts, kept for the whole session. It learns the
// publishing platform from the host, knows whether adverts are live (AdTag: when not, a
// reward is paid at once without a video), owns the reward dialog and the loop dialog on
// its canvas ("CustomCanvas/Panel/RewardDialog", ".../LoopDialog" below its object),
// holds the pending reward and the end-of-video callbacks, and forwards every other
// advert request to the host.
//
// A rewarded video, step by step:
//   prompt shown       onReward set, reward dialog up (adverts live, prompt not empty)
//   video requested    time scale 0, the host plays it
//   answer             "Reward" exactly pays onReward once; every answer clears onReward,
//                      sets the time scale to 1 and runs the end-of-video callbacks
// Only the answer to the video in flight counts: one that comes when none is (a stray
// answer, a second one, one after the time-out) changes nothing.
// A video that gets no answer within kAnswerSeconds of frame time with the app in front
// counts as failed, so the game is never left frozen. Time in the background (a video
// activity over the game) does not count: the answer may come long after. No on the
// prompt drops its callback.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Singleton.h"
#include "engine/core/World.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

// Actions run after every rewarded-video answer, each registered by an owner that can
// take its own out again. An owner that has been destroyed is skipped and forgotten.
class RewardVideoEnd {
public:
    void add(engine::Component& owner, std::function<void()> action);
    void remove(const engine::Component& owner);
    void invoke();
    size_t count() const { return actions_.size(); }

private:
    struct Entry {
        engine::Ref<engine::Component> owner;
        const engine::Component* key;
        std::function<void()> action;
    };
    std::vector<Entry> actions_;
};

class AdEmpty : public engine::Component, public engine::Singleton<AdEmpty> {
public:
    enum class platformName : std::int32_t { VIVO = 0, MI = 1, OPPO = 2 };

    static constexpr double kAnswerSeconds = 60.0;
    static constexpr const char* kNoAnswer = "fail: no answer from the host";

    static inline AdEmpty*& Instance = Singleton::instance;
    // Leaves the debug log on past the first frame (--verbose).
    static bool keepDebugLog;

    explicit AdEmpty(bool deleteStowbox = false) : deleteStowbox(deleteStowbox) {}

    bool AdTag = false;
    std::function<void()> onReward;
    RewardVideoEnd RewardVideoEndCallback;

    static platformName CurrentPlatform() { return platform; }
    engine::GameObject* LoopDialog();
    engine::GameObject* RewardDialog();
    engine::ui::Text* DialogText();
    engine::GameObject* m_Canvas();

    void awake() override;
    void start() override;
    void update() override;

    // Advert requests, forwarded to the host.
    void ADShowKaiPing();
    void ADShowBanner();
    void ADShowNative(bool apply);
    void ADShowNative_IntervalTime();
    void ADShowNative_IntervalNumber();
    void ADShowChaPing();  // a native advert on OPPO
    void ADShowQuit();
    void ADShowMoreExciting();
    void ADShowMobileType();
    void YinSiZhengCe();
    void CloseAD();
    void OpenAD();
    void SignoutOnlyAccount();
    void Btn_DisableShowBanner();
    void Btn_EnableShowBanner();
    void Btn_CloseNativeAd();
    void ADShowReward(const std::string& award);
    // The same requests without the platform's rules.
    static void ADShowKaiPing_Static();
    static void ADShowBanner_Static();
    static void ADShowNative_Static();
    static void ADShowNative_IntervalTime_Static();
    static void ADShowNative_IntervalNumber_Static();
    static void ADShowChaPing_Static();
    static void ADShowQuit_Static();
    static void ADShowMoreExciting_Static();
    static void ADShowMobileType_Static();
    static void YinSiZhengCe_Static();

    // The reward prompt every caller uses: action runs at most once, for this video only.
    // dialog is the string-table key of the prompt's text.
    void ShowRewardPanel(const std::string& dialog, std::function<void()> action);
    // Shows the prompt and requests a video that pays nothing at once.
    void ShowRewardPanel(const std::string& dialog);
    // The host's answer to a rewarded video (a host message); ignored when no video is in flight.
    void ReceiveRewardFromAndroid(const std::string& rewardIndex);
    void SetAdTagToTrue() { AdTag = true; }
    void Btn_Yes();
    void Btn_No();
    void ShowLoopDialog();
    void Btn_YesLoop();
    void Btn_NoLoop();
    // Shows panel for 4 s of real time.
    void Loading(engine::GameObject* panel);

    bool waitingForAnswer() const { return answerWaited_.has_value(); }
    // The last video ended by the time-out, so an answer now comes too late.
    bool lastVideoTimedOut() const { return timedOut_; }
    // The reward dialog is up or a video is playing: whatever waits on a prompt stands still.
    bool promptOrVideoUp();

    static void resetStatics();

private:
    void endVideo(const std::string& answer);
    void requestVideo();
    engine::Routine showFor(engine::Ref<engine::GameObject> panel);
    engine::GameObject* findDialog(const char* path, engine::Ref<engine::GameObject>& cache, bool loop);

    static platformName platform;
    bool deleteStowbox = false;
    engine::Ref<engine::GameObject> loopDialog;
    engine::Ref<engine::GameObject> rewardDialog;
    engine::Ref<engine::GameObject> canvas;
    std::optional<double> answerWaited_;  // seconds in front since the video was requested
    bool timedOut_ = false;
};
